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
import { dateRequest, initialDateEdit } from './dateEdit';
import { DateTab } from './DateTab';
import { gpsRequest, NO_PLACE } from './placeEdit';
import { PlaceTab } from './PlaceTab';

type Tab = 'date' | 'gps';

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
  const [date, setDate] = useState(() => initialDateEdit(firstTakenAt));
  const [place, setPlace] = useState(NO_PLACE);
  const { busy, error, setError, run } = useRequest();

  function send<Request extends object>(request: Request | TextKey, command: (request: Request) => Promise<unknown>) {
    if (typeof request === 'string') return setError(t(request));
    void run(async () => {
      await command(request);
      onSaved();
      onClose();
    });
  }

  function save() {
    if (tab === 'date') send(dateRequest(date, ids), commandClient.batchUpdateTakenAt);
    else send(gpsRequest(place, ids), commandClient.batchUpdateGps);
  }

  function removeGps() {
    send({ asset_ids: ids, lat: null, lon: null, location_label: null }, commandClient.batchUpdateGps);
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
