import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

/** Writes a picture or a video, by the file's extension, from one of ffmpeg's test patterns. */
export function makeMedium(file: string, pattern: string, frames = 1) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', pattern, '-frames:v', String(frames), file]);
}
