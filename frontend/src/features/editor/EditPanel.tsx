import { Columns2, Eye, Lock, RotateCcw, RotateCw, X } from 'lucide-react';
import type { ReactNode } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Notice } from '@/ui/Notice';
import { CAPTION, FOCUS_RING, TINT } from '@/ui/styles';
import { haveSameLook } from './adjustments';
import { COLOUR_SLIDERS, DETAIL_SLIDERS, LIGHT_SLIDERS, PRESETS, type Slider } from './controls';
import { turnedBy } from './rotation';
import { CropSummary, FormatSwitch, SaveButtons } from './saveControls';
import { SliderRow } from './SliderRow';
import type { Editor } from './useEditor';

function PanelHeader({ editor }: { editor: Editor }) {
  const { t } = useI18n();
  return (
    <header className="flex shrink-0 items-center gap-1 border-b border-white/10 py-2 pr-2 pl-4">
      <h3 className="flex-1 truncate text-sm font-semibold">{t('lightbox.editBtn')}</h3>
      {editor.edited && (
        <>
          <Button
            size="xs"
            icon={Columns2}
            aria-pressed={editor.split}
            tone={editor.split && 'indigo'}
            onClick={() => editor.setSplit(!editor.split)}
          >
            {t('lightbox.splitCompare')}
          </Button>
          <Button size="xs" variant="ghost" onClick={editor.reset}>
            {t('lightbox.editReset')}
          </Button>
        </>
      )}
      <IconButton size="sm" icon={X} title={t('lightbox.closeTitle')} onClick={editor.togglePanel} />
    </header>
  );
}

function Section({ title, actions, children }: { title: string; actions?: ReactNode; children: ReactNode }) {
  return (
    <section className="space-y-1.5">
      <div className="flex items-center gap-1">
        <h4 className={cx(CAPTION, 'flex-1')}>{title}</h4>
        {actions}
      </div>
      {children}
    </section>
  );
}

function Presets({ editor }: { editor: Editor }) {
  const { t } = useI18n();
  return (
    <div className="grid grid-cols-3 gap-1.5">
      {PRESETS.map(({ label, swatch, adjustments }) => {
        const active = haveSameLook(adjustments, editor.adjustments);
        return (
          <button
            key={label}
            type="button"
            aria-pressed={active}
            onClick={() => editor.setAdjustments(adjustments)}
            className={cx(
              'cursor-pointer truncate rounded-lg border p-1.5 pb-1 text-[11px] font-medium transition hover:brightness-125',
              FOCUS_RING,
              TINT[active ? 'indigo' : 'stone'],
            )}
          >
            <span className={cx('mb-1 block h-3 rounded-sm bg-linear-to-r', swatch)} />
            {t(label)}
          </button>
        );
      })}
    </div>
  );
}

function Sliders({ sliders, editor: { adjustments, setAdjustments } }: { sliders: Slider[]; editor: Editor }) {
  return sliders.map((slider) => (
    <SliderRow
      key={slider.field}
      slider={slider}
      value={adjustments[slider.field]}
      disabled={Boolean(slider.needsColour) && adjustments.grayscale}
      onChange={(value) => setAdjustments((old) => ({ ...old, [slider.field]: value }))}
    />
  ));
}

function QuarterTurns({ editor }: { editor: Editor }) {
  const turn = (by: -90 | 90) =>
    editor.setAdjustments((old) => ({ ...old, rotation_deg: turnedBy(old.rotation_deg, by) }));
  return (
    <>
      <IconButton size="sm" variant="secondary" icon={RotateCcw} title="90° ↺" onClick={() => turn(-90)} />
      <IconButton size="sm" variant="secondary" icon={RotateCw} title="90° ↻" onClick={() => turn(90)} />
    </>
  );
}

function HoldToCompare({ editor: { comparing, setComparing } }: { editor: Editor }) {
  const { t } = useI18n();
  return (
    <Button
      size="sm"
      icon={Eye}
      tone={comparing && 'indigo'}
      className="w-full"
      onMouseDown={() => setComparing(true)}
      onMouseUp={() => setComparing(false)}
      onMouseLeave={() => setComparing(false)}
    >
      {t('lightbox.editCompare')}
    </Button>
  );
}

function PanelFooter({ editor }: { editor: Editor }) {
  const { t } = useI18n();
  return (
    <footer className="flex shrink-0 flex-col gap-2 border-t border-white/10 px-4 py-3">
      {editor.cropMode && (
        <Notice tone="amber">
          <CropSummary editor={editor} />
          <p className="text-[11px] opacity-80">{t('lightbox.editNoteCrop')}</p>
        </Notice>
      )}
      <div className="flex items-center justify-between text-[12px] text-stone-400">
        Format
        <FormatSwitch editor={editor} />
      </div>
      {editor.readOnly && (
        <Notice tone="stone" icon={Lock}>
          {t('lightbox.captureReadOnly')}
        </Notice>
      )}
      <div className="flex flex-wrap gap-2 *:grow">
        <SaveButtons editor={editor} />
      </div>
    </footer>
  );
}

/** The photo editor, a column at the viewer's right edge. */
export function EditPanel({ editor }: { editor: Editor }) {
  const { t } = useI18n();
  return (
    <aside className="flex w-[300px] shrink-0 flex-col border-l border-white/10 bg-zinc-900">
      <PanelHeader editor={editor} />
      <div className="min-h-0 flex-1 space-y-4 overflow-y-auto px-4 py-3">
        <Section title={t('lightbox.editPresets')}>
          <Presets editor={editor} />
        </Section>
        <Section title={t('lightbox.editSectionLight')}>
          <Sliders sliders={LIGHT_SLIDERS} editor={editor} />
        </Section>
        <Section title={t('lightbox.editSectionColor')}>
          <Sliders sliders={COLOUR_SLIDERS} editor={editor} />
        </Section>
        <Section title={t('lightbox.editSectionDetails')} actions={<QuarterTurns editor={editor} />}>
          <Sliders sliders={DETAIL_SLIDERS} editor={editor} />
        </Section>
        {editor.edited && <HoldToCompare editor={editor} />}
      </div>
      <PanelFooter editor={editor} />
    </aside>
  );
}
