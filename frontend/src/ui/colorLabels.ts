import { FILL } from './styles';

/** In the order in which they are offered. The name of each is the text `color.<label>`. */
export const COLOR_LABELS = ['red', 'yellow', 'green', 'blue', 'purple'] as const;

export type ColorLabel = (typeof COLOR_LABELS)[number];

/** The colour of each label's dot. */
export const COLOR_LABEL_CLASSES: Record<ColorLabel, string> = {
  red: FILL.rose,
  yellow: FILL.amber,
  green: FILL.emerald,
  blue: FILL.sky,
  purple: FILL.violet,
};

/** A sidecar file may bring labels that the interface does not know. */
export function isColorLabel(label: string | null): label is ColorLabel {
  return COLOR_LABELS.includes(label as ColorLabel);
}
