/** Pickers for an asset's marks. A click on the current value clears it. */

import { CircleCheck, CircleX, Heart, Star } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from './Button';
import { COLOR_LABEL_CLASSES, COLOR_LABELS, type ColorLabel } from './colorLabels';
import { cx } from './cx';
import { FOCUS_RING } from './styles';

const RATINGS = [1, 2, 3, 4, 5];

interface StarProps {
  value: number;
  titleOf: (stars: number) => string;
  onChange: (stars: number) => void;
}

export function StarPicker({ value, titleOf, onChange }: StarProps) {
  return (
    <div className="flex">
      {RATINGS.map((stars) => (
        <button
          key={stars}
          type="button"
          title={titleOf(stars)}
          aria-pressed={stars <= value}
          onClick={() => onChange(stars === value ? 0 : stars)}
          className={cx(
            'cursor-pointer rounded-md p-1 transition hover:scale-110 hover:text-amber-400',
            FOCUS_RING,
            stars <= value ? 'text-amber-400' : 'text-stone-300 dark:text-stone-600',
          )}
        >
          <Star size={18} className={cx(stars <= value && 'fill-current')} />
        </button>
      ))}
    </div>
  );
}

export function FavoriteButton({ value, title, onToggle }: { value: boolean; title: string; onToggle: () => void }) {
  const filled = cx(value && '*:fill-rose-500 *:text-rose-500');
  return <IconButton icon={Heart} title={title} aria-pressed={value} className={filled} onClick={onToggle} />;
}

const RINGS: Record<ColorLabel, string> = {
  red: 'ring-rose-500',
  yellow: 'ring-amber-500',
  green: 'ring-emerald-500',
  blue: 'ring-sky-500',
  purple: 'ring-violet-500',
};

interface ColorProps {
  value: string | null;
  titleOf: (label: ColorLabel) => string;
  onChange: (label: ColorLabel | null) => void;
}

export function ColorLabelPicker({ value, titleOf, onChange }: ColorProps) {
  return (
    <div className="flex items-center gap-1">
      {COLOR_LABELS.map((label) => (
        <button
          key={label}
          type="button"
          title={titleOf(label)}
          aria-pressed={label === value}
          onClick={() => onChange(label === value ? null : label)}
          className={cx(
            'cursor-pointer rounded-full p-[2.5px] transition',
            FOCUS_RING,
            label === value
              ? cx('scale-110 bg-white ring-2 dark:bg-white/10', RINGS[label])
              : 'opacity-55 hover:opacity-100',
          )}
        >
          <span className={cx('block size-4 rounded-full', COLOR_LABEL_CLASSES[label])} />
        </button>
      ))}
    </div>
  );
}

const PICK_FLAGS = [
  { flag: 'pick', label: 'filter.pick', icon: CircleCheck, tone: 'emerald', title: 'lightbox.pickTitle' },
  { flag: 'reject', label: 'filter.reject', icon: CircleX, tone: 'rose', title: 'lightbox.rejectTitle' },
] as const;

interface FlagProps {
  size: 'xs' | 'sm';
  value: string | null;
  onChange: (flag: string | null) => void;
}

export function PickFlagButtons({ size, value, onChange }: FlagProps) {
  const { t } = useI18n();
  return (
    <div className="flex gap-1">
      {PICK_FLAGS.map(({ flag, label, icon, tone, title }) => {
        const isSet = value === flag;
        return (
          <Button
            key={flag}
            size={size}
            icon={icon}
            tone={isSet && tone}
            title={t(title)}
            aria-pressed={isSet}
            onClick={() => onChange(isSet ? null : flag)}
          >
            {t(label)}
          </Button>
        );
      })}
    </div>
  );
}
