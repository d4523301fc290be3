import { LoaderCircle, Printer } from 'lucide-react';
import { useState } from 'react';
import type { Asset } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Checkbox, Field, FIELD_LABEL, TextInput } from '@/ui/fields';
import { LEVEL } from '@/ui/layerKeys';
import { Modal } from '@/ui/Modal';
import { ErrorBox } from '@/ui/Notice';
import { SegmentedControl } from '@/ui/SegmentedControl';
import { pageCount, type SheetOptions } from './sheetLayout';
import { useSheetPrinting } from './useSheetPrinting';

const SIDES = [1, 2, 3, 4];
const ORIENTATIONS = ['portrait', 'landscape'] as const;
const DEFAULTS: SheetOptions = { side: 3, orientation: 'portrait', header: '', showFileName: true, showDate: true };

function SheetForm({ options, change }: { options: SheetOptions; change: (part: Partial<SheetOptions>) => void }) {
  const { t } = useI18n();
  return (
    <>
      <div className="space-y-1.5">
        <p className={FIELD_LABEL}>{t('print.layout')}</p>
        <div className="grid grid-cols-2 gap-2">
          {SIDES.map((side) => (
            <Button
              key={side}
              aria-pressed={side === options.side}
              tone={side === options.side && 'indigo'}
              onClick={() => change({ side })}
            >
              {side === 1
                ? t('print.onePerPage')
                : t('print.gridPerPage', { cols: side, rows: side, count: side ** 2 })}
            </Button>
          ))}
        </div>
      </div>
      <div className="space-y-1.5">
        <p className={FIELD_LABEL}>{t('print.orientation')}</p>
        <SegmentedControl
          label={t('print.orientation')}
          value={options.orientation}
          options={ORIENTATIONS.map((value) => ({ value, label: t(`print.${value}`) }))}
          onChange={(orientation) => change({ orientation })}
        />
      </div>
      <Field label={t('print.header')}>
        <TextInput value={options.header} placeholder="2026" onChange={(header) => change({ header })} />
      </Field>
      <div className="flex flex-wrap gap-x-6 gap-y-2">
        <Checkbox
          label={t('print.showFilename')}
          checked={options.showFileName}
          onChange={(showFileName) => change({ showFileName })}
        />
        <Checkbox
          label={t('print.showDate')}
          checked={options.showDate}
          onChange={(showDate) => change({ showDate })}
        />
      </div>
    </>
  );
}

/** Prints those of the items that are online as a grid on A4 pages. */
export function ContactSheetModal({ items, onClose }: { items: Asset[]; onClose: () => void }) {
  const { t } = useI18n();
  const [options, setOptions] = useState(DEFAULTS);
  const { busy, error, print } = useSheetPrinting();
  const printable = items.filter((item) => item.is_online);
  const pages = pageCount(printable.length, options.side);

  return (
    <Modal
      icon={Printer}
      title={t('print.title')}
      subtitle={t('print.summary', {
        count: t('nav.mediaCount', printable.length),
        pages: t('print.pageCount', pages),
      })}
      level={LEVEL.output}
      onClose={onClose}
      footer={
        <>
          <Button onClick={onClose}>{t('common.cancel')}</Button>
          <Button
            variant="primary"
            icon={busy ? LoaderCircle : Printer}
            className={cx(busy && '*:animate-spin')}
            disabled={busy || printable.length === 0}
            onClick={() => print(printable, options)}
          >
            {t('print.submit')}
          </Button>
        </>
      }
    >
      <SheetForm options={options} change={(part) => setOptions({ ...options, ...part })} />
      <ErrorBox error={error} />
    </Modal>
  );
}
