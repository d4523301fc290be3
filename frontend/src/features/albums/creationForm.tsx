/** What the dialogs for a new album and a new archive folder have in common. */

import { useState } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Field, Select, TextInput } from '@/ui/fields';
import { sortedByPathLabel, type TreeNode } from '@/ui/folderTree';
import { useRequest } from '@/ui/useRequest';

/** `create` is given the trimmed name, and is not called for a blank one. What it throws becomes the error. */
export function useCreationForm(
  initialParentId: number | null,
  create: (name: string, parentId: number | null) => Promise<void>,
) {
  const { t } = useI18n();
  const [name, setName] = useState('');
  const [parentId, setParentId] = useState(initialParentId);
  const { busy, error, setError, run } = useRequest();

  function typeName(text: string) {
    setName(text);
    setError(null);
  }

  function submit() {
    if (name.trim()) void run(() => create(name.trim(), parentId));
    else setError(t('album.errNameRequired'));
  }

  return { name, typeName, parentId, setParentId, busy, error, submit };
}

type CreationForm = ReturnType<typeof useCreationForm>;

interface FieldsProps {
  form: CreationForm;
  nameLabel: string;
  placeholder: string;
  /** Without any, there is no parent to choose. */
  parents: readonly TreeNode[];
  topLevelLabel: string;
  sideBySide?: boolean;
}

export function NameAndParent({ form, nameLabel, placeholder, parents, topLevelLabel, sideBySide }: FieldsProps) {
  const { t } = useI18n();
  const choices = sortedByPathLabel(parents).map(({ node, label }) => ({ value: node.id, label }));
  return (
    <div className={cx('grid gap-3', sideBySide && choices.length > 0 && 'sm:grid-cols-2')}>
      <Field label={nameLabel}>
        <TextInput
          autoFocus
          value={form.name}
          placeholder={placeholder}
          onChange={form.typeName}
          onEnter={form.submit}
        />
      </Field>
      {choices.length > 0 && (
        <Field label={t('album.parentLabel')}>
          <Select
            value={form.parentId}
            options={[{ value: null, label: topLevelLabel }, ...choices]}
            onChange={form.setParentId}
          />
        </Field>
      )}
    </div>
  );
}

export function CreationButtons({ form, label, onClose }: { form: CreationForm; label: string; onClose: () => void }) {
  const { t } = useI18n();
  return (
    <>
      <Button disabled={form.busy} onClick={onClose}>
        {t('common.cancel')}
      </Button>
      <Button variant="primary" disabled={form.busy} onClick={form.submit}>
        {form.busy ? t('album.creating') : label}
      </Button>
    </>
  );
}
