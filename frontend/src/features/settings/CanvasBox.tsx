import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { CARD, FOCUS_RING } from '@/ui/styles';
import { SettingRow } from './rows';
import type { CanvasColor } from './useCanvasColor';

const LIGHT_CANVAS = '#f5f3ee';
const DARK_CANVAS = '#14161d';
const BOTH_CANVASES = `linear-gradient(135deg, ${LIGHT_CANVAS} 50%, ${DARK_CANVAS} 50%)`;
const CHOICES = [null, '#ffffff', '#f4f2ec', '#d6d3d1', '#78716c', '#27272a', '#09090b'];

const SWATCH = 'size-6 rounded-md border border-stone-400/50 dark:border-white/25';

/** The colour behind the photos: a few swatches, and a picker for any other. */
export function CanvasBox({ canvas, dark }: { canvas: CanvasColor; dark: boolean }) {
  const { t } = useI18n();
  const shown = canvas.shown?.toLowerCase() ?? null;
  return (
    <div className={cx(CARD, 'space-y-3 p-3.5')}>
      <SettingRow label={t('settings.canvasBg')} description={t('settings.canvasBgDesc')}>
        <label className="flex shrink-0 cursor-pointer items-center gap-2 text-[12px] font-medium tabular-nums">
          <input
            type="color"
            value={shown ?? (dark ? DARK_CANVAS : LIGHT_CANVAS)}
            onChange={(event) => canvas.pick(event.target.value)}
            className={cx(
              SWATCH,
              FOCUS_RING,
              'cursor-pointer appearance-none overflow-hidden [&::-webkit-color-swatch]:border-0 [&::-webkit-color-swatch-wrapper]:p-0',
            )}
          />
          {shown?.toUpperCase() ?? t('settings.canvasBgCustom')}
        </label>
      </SettingRow>
      <div role="radiogroup" aria-label={t('settings.canvasBg')} className="flex flex-wrap gap-1.5">
        {CHOICES.map((color) => (
          <button
            key={String(color)}
            type="button"
            role="radio"
            aria-checked={color === shown}
            title={color?.toUpperCase()}
            onClick={() => canvas.choose(color)}
            className={cx(
              'flex cursor-pointer items-center rounded-lg border-2 p-0.5 text-[12px] font-medium transition',
              FOCUS_RING,
              color === shown ? 'border-indigo-500' : 'border-transparent hover:border-stone-400/50',
            )}
          >
            <span className={SWATCH} style={{ background: `${color ?? BOTH_CANVASES} border-box` }} />
            {!color && <span className="px-2">{t('settings.canvasBgAuto')}</span>}
          </button>
        ))}
      </div>
    </div>
  );
}
