// Builds the page and writes it, with the window's icon and the scripts' digests, as page_resource.c into a folder.

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { build } from 'vite';

const folder = path.resolve(process.argv[2]);
const page = path.join(folder, 'page');
await build({ root: 'frontend', logLevel: 'warn', build: { outDir: page } });

const files = fs
  .readdirSync(page, { recursive: true })
  .filter((name) => fs.statSync(path.join(page, name)).isFile())
  .sort();
const digest = (name) =>
  createHash('sha256')
    .update(fs.readFileSync(path.join(page, name)))
    .digest('base64');
const sources = files.filter((name) => name.endsWith('.js')).map((name) => `'sha256-${digest(name)}'`);
fs.writeFileSync(path.join(folder, 'script-digests'), sources.join(' '));

const entries = [
  ...files.map((name) => `<file compressed="true">page/${name}</file>`),
  '<file>script-digests</file>',
  '<file alias="icon.png">icons/128x128.png</file>',
];
const list = path.join(folder, 'page_resource.xml');
fs.writeFileSync(
  list,
  `<gresources><gresource prefix="/com/tolvek/framegrove">${entries.join('')}</gresource></gresources>`,
);
execFileSync(
  'glib-compile-resources',
  [
    '--generate-source',
    `--sourcedir=${folder}`,
    '--sourcedir=.',
    `--target=${path.join(folder, 'page_resource.c')}`,
    list,
  ],
  { stdio: 'inherit' },
);
