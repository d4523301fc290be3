import { openDialog, saveDialog, type DialogFilter } from './bridge';

const JPEG: DialogFilter = { name: 'JPEG', extensions: ['jpg', 'jpeg'] };
const PNG: DialogFilter = { name: 'PNG', extensions: ['png'] };
const MP4: DialogFilter = { name: 'MP4 Video', extensions: ['mp4'] };
const ZIP: DialogFilter = { name: 'ZIP', extensions: ['zip'] };
const AUDIO: DialogFilter = { name: 'Audio', extensions: ['mp3', 'flac', 'wav', 'ogg', 'm4a', 'aac', 'opus'] };

const onePath = (answer: unknown) => (typeof answer === 'string' ? answer : null);

function allPaths(answer: string | string[] | null): string[] {
  if (typeof answer === 'string') return [answer];
  return answer ?? [];
}

/** The native choosers. Cancelling gives null or an empty list, never a rejection. */
export const dialogs = {
  pickSaveCropPath: (defaultPath: string, format = 'jpg', title = 'Save crop as') =>
    saveDialog({ title, defaultPath, filters: format === 'png' ? [PNG, JPEG] : [JPEG, PNG] }).then(onePath),
  pickSaveMp4Path: (defaultPath = 'Slideshow.mp4', title = 'Export slideshow as MP4 video') =>
    saveDialog({ title, defaultPath, filters: [MP4] }).then(onePath),
  pickSaveZipPath: (defaultPath = 'Tolvek_frameGrove_Export.zip', title = 'Save export as ZIP archive') =>
    saveDialog({ title, defaultPath, filters: [ZIP] }).then(onePath),
  pickAudioFiles: (title = 'Select background music') =>
    openDialog({ title, multiple: true, filters: [AUDIO] }).then(allPaths),
  pickDirectory: (title = 'Select folder') => openDialog({ title, directory: true, multiple: false }).then(onePath),
  pickDirectories: (title = 'Link media folders') =>
    openDialog({ title, directory: true, multiple: true }).then(allPaths),
};
