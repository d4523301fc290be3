import type {
  AiJobProgress,
  ConvertProgress,
  ExportProgress,
  ScanProgress,
  SlideshowExportProgress,
} from '@/client/records';

export const IDLE_SCAN_PROGRESS: ScanProgress = {
  is_scanning: false,
  is_paused: false,
  current_root: null,
  scanned_files: 0,
  total_files: 0,
  indexed_new: 0,
  moved_relinked: 0,
  thumbnails_generated: 0,
  total_thumbs: 0,
  thumbs_done: 0,
  roots_done: 0,
  roots_total: 0,
  phase: 'idle',
  progress_pct: 0,
  errors: 0,
  message: '',
};

export const IDLE_EXPORT_PROGRESS: ExportProgress = {
  is_exporting: false,
  status: 'idle',
  current: 0,
  total: 0,
  exported_ok: 0,
  failed: 0,
  output_dir: null,
  output_path: null,
  message: '',
  error: null,
};

export const IDLE_AI_JOB: AiJobProgress = {
  is_running: false,
  is_paused: false,
  task: 'idle',
  processed: 0,
  total: 0,
  faces_found: 0,
  keyframes_indexed: 0,
  active_provider: 'CPU',
  message: '',
  error: null,
};

export const IDLE_SLIDESHOW_EXPORT: SlideshowExportProgress = {
  is_exporting: false,
  status: 'idle',
  current_slide: 0,
  total_slides: 0,
  progress_pct: 0,
  output_path: null,
  message: '',
  error: null,
};

export interface Progress {
  scanProgress: ScanProgress;
  aiJob: AiJobProgress;
  convertJobs: ConvertProgress[];
  exportProgress: ExportProgress;
  slideshowExport: SlideshowExportProgress;
}

/**
 * The progress records of the back end's jobs. They change many times a second, so they are no state of the main
 * screen: only the components that ask for one with `useProgress` render again.
 */
export function createProgressStore() {
  const records: Progress = {
    scanProgress: IDLE_SCAN_PROGRESS,
    aiJob: IDLE_AI_JOB,
    convertJobs: [],
    exportProgress: IDLE_EXPORT_PROGRESS,
    slideshowExport: IDLE_SLIDESHOW_EXPORT,
  };
  const listeners = new Set<() => void>();

  function set<Job extends keyof Progress>(job: Job, record: Progress[Job]) {
    records[job] = record;
    listeners.forEach((listener) => listener());
  }

  return {
    get: <Job extends keyof Progress>(job: Job) => records[job],
    set,

    /** Stores a command's answer, unless an event has brought a newer record while it was on its way. */
    async load<Job extends keyof Progress>(job: Job, answer: Promise<Progress[Job]>) {
      const before = records[job];
      const record = await answer;
      if (records[job] === before) set(job, record);
    },

    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}

export type ProgressStore = ReturnType<typeof createProgressStore>;
