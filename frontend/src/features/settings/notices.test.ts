import fs from 'node:fs';
import path from 'node:path';
import { expect, test } from 'vitest';

const inProject = (file: string) => path.join(import.meta.dirname, '../../../..', file);
const read = (file: string) => fs.readFileSync(inProject(file), 'utf8');

test('the notices name every package of the page in its version', () => {
  const packages = Object.entries(JSON.parse(read('package.json')).dependencies).map((entry) => entry.join(' '));
  const lines = read('resources/licenses/ALL_DEPENDENCIES_NOTICES.txt').split('\n');
  expect(packages.filter((entry) => !lines.includes(entry))).toEqual([]);
});

test('every licence text that the notices refer to is shipped', () => {
  const texts = read('resources/licenses/THIRD_PARTY_LICENSES.txt').match(/resources\/licenses\/\S+\.txt/g)!;
  expect(texts.filter((file) => !fs.existsSync(inProject(file)))).toEqual([]);
});
