import { MapPin } from 'lucide-react';
import { useMemo } from 'react';
import { cityLabel, searchCities } from '@/features/map/places';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { Field, TextInput } from '@/ui/fields';
import { MiniLocationMap } from './MiniLocationMap';
import { positionOf, withCity, withPin, type PlaceEdit } from './placeEdit';

const MAX_OFFERED_CITIES = 8;

interface Props {
  edit: PlaceEdit;
  onChange: (change: (edit: PlaceEdit) => PlaceEdit) => void;
}

export function PlaceTab({ edit, onChange }: Props) {
  const { t } = useI18n();
  const { lat, lon } = edit;
  const pin = useMemo(() => positionOf({ lat, lon }), [lat, lon]);
  const cities = edit.search.trim() ? searchCities(edit.search).slice(0, MAX_OFFERED_CITIES) : [];
  const bound = (field: 'search' | 'label' | 'lat' | 'lon') => ({
    value: edit[field],
    onChange: (text: string) => onChange((old) => ({ ...old, [field]: text })),
  });

  return (
    <>
      <TextInput placeholder={t('meta.searchPlacePh')} {...bound('search')} />
      {cities.length > 0 && (
        <div className="flex flex-wrap gap-1.5">
          {cities.map((city) => (
            <Button key={city.name} size="xs" icon={MapPin} onClick={() => onChange((old) => withCity(old, city))}>
              {cityLabel(city)}
            </Button>
          ))}
        </div>
      )}
      <MiniLocationMap
        view={edit.view}
        pin={pin}
        onViewChange={(change) => onChange((old) => ({ ...old, view: change(old.view) }))}
        onPick={(position) => onChange((old) => withPin(old, position))}
      />
      <div className="grid grid-cols-[5fr_3fr_3fr] gap-3">
        <Field label={t('meta.placeLabel')}>
          <TextInput placeholder="Amsterdam, Netherlands" {...bound('label')} />
        </Field>
        {(['lat', 'lon'] as const).map((axis) => (
          <Field key={axis} label={t(`meta.${axis}`)}>
            <TextInput type="number" step={0.0001} {...bound(axis)} />
          </Field>
        ))}
      </div>
    </>
  );
}
