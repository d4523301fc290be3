import { Calendar, MapPin, MapPinOff } from 'lucide-react';
import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import type { TextKey } from '@/i18n/languages';
import { Button } from '@/ui/Button';
import { LEVEL } from '@/ui/layerKeys';
import { Modal } from '@/ui/Modal';
import { ErrorBox } from '@/ui/Notice';
import { SegmentedControl } from '@/ui/SegmentedControl';
import { useRequest } from '@/ui/useRequest';
import { dateRequest, initialDateEdit, shiftSeconds } from './dateEdit';
import { DateTab } from './DateTab';
import { gpsRequest, NO_PLACE } from './placeEdit';
import { PlaceTab } from './PlaceTab';

type Tab = 'date' | 'gps';

/** The order in which the tabs are saved. */
const TABS: Tab[] = ['date', 'gps'];

interface Props {
  items: Asset[];
  initialTab?: Tab;
  onSaved: () => void;
  onClose: () => void;
}

/** Corrects the capture time or the position of many assets at once. */
export function MetadataEditModal({ items, initialTab = 'date', onSaved, onClose }: Props) {
  const { t, formatNumber } = useI18n();
  const firstTakenAt = items[0]?.taken_at_epoch ?? 0;
  const ids = items.map((item) => item.id);
  const [tab, setTab] = useState(initialTab);
  const [startDate] = useState(() => initialDateEdit(firstTakenAt));
  const [date, setDate] = useState(startDate);
  const [place, setPlace] = useState(NO_PLACE);
  const { busy, error, setError, run } = useRequest();

  function holdsChange(which: Tab): boolean {
    if (which === 'gps') return place.lat !== '' || place.lon !== '' || place.label.trim() !== '';
    if (date.mode === 'shift') return shiftSeconds(date) !== 0;
    // A fixed date counts once it is typed. Saved from its own tab it counts as shown: the first asset's date, given
    // to them all, is a change too. Only looked at from the other tab, it must not overwrite every date.
    return tab === 'date' || date.fixedDate !== startDate.fixedDate;
  }

  /** The command that saves a tab, or the key of the text that says why it cannot. */
  function commandOf(which: Tab): TextKey | (() => Promise<unknown>) {
    if (which === 'date') {
      const request = dateRequest(date, ids);
      return typeof request === 'string' ? request : () => commandClient.batchUpdateTakenAt(request);
    }
    const request = gpsRequest(place, ids);
    return typeof request === 'string' ? request : () => commandClient.batchUpdateGps(request);
  }

  /** Saves each tab that holds a change, or else the open one, and closes once all of them are stored. */
  function save() {
    const changed = TABS.filter(holdsChange);
    const commands: { which: Tab; command: () => Promise<unknown> }[] = [];
    for (const which of changed.length > 0 ? changed : [tab]) {
      const command = commandOf(which);
      if (typeof command === 'string') {
        showTab(which);
        return setError(t(command));
      }
      commands.push({ which, command });
    }
    void run(async () => {
      let stored = false;
      try {
        for (const { which, command } of commands) {
          await command();
          stored = true;
          // A shift sent twice would move the dates twice: once stored, the date tab holds no change.
          if (which === 'date') setDate((edit) => ({ ...startDate, updateFileMtime: edit.updateFileMtime }));
        }
      } finally {
        if (stored) onSaved();
      }
      onClose();
    });
  }

  function removeGps() {
    void run(async () => {
      await commandClient.batchUpdateGps({ asset_ids: ids, lat: null, lon: null, location_label: null });
      onSaved();
      onClose();
    });
  }

  function showTab(next: Tab) {
    setTab(next);
    setError(null);
  }

  return (
    <Modal
      title={t('meta.title')}
      subtitle={t('meta.selectedCount', { count: formatNumber(items.length) })}
      icon={tab === 'date' ? Calendar : MapPin}
      level={LEVEL.output}
      className="max-h-[88vh] max-w-[564px]"
      busy={busy}
      closeOnEscape={false}
      onClose={onClose}
      toolbar={
        <SegmentedControl<Tab>
          label={t('meta.title')}
          value={tab}
          onChange={showTab}
          options={[
            { value: 'date', label: t('meta.tabDate') },
            { value: 'gps', label: t('meta.tabGps') },
          ]}
        />
      }
      footer={
        <>
          {tab === 'gps' && (
            <Button tone="rose" icon={MapPinOff} className="mr-auto" disabled={busy} onClick={removeGps}>
              {t('meta.clearGps')}
            </Button>
          )}
          <Button disabled={busy} onClick={onClose}>
            {t('common.cancel')}
          </Button>
          <Button variant="primary" disabled={busy} onClick={save}>
            {t('common.save')}
          </Button>
        </>
      }
    >
      {tab === 'date' ? (
        <DateTab edit={date} firstTakenAt={firstTakenAt} onChange={(change) => setDate({ ...date, ...change })} />
      ) : (
        <PlaceTab edit={place} onChange={setPlace} />
      )}
      <ErrorBox error={error} />
    </Modal>
  );
}
