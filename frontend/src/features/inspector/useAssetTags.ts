import { useEffect, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Tag } from '@/client/records';
import type { BlockProps } from './inspectorProps';

/** The tags of the asset on show, and the text of the field that adds one. */
export function useAssetTags({ asset, isShown, report, onDataChanged }: BlockProps) {
  const { id } = asset;
  const [loaded, setLoaded] = useState({ id, tags: [] as Tag[] });
  const [newTagText, setNewTagText] = useState('');
  const tags = loaded.id === id ? loaded.tags : [];

  useEffect(() => {
    void commandClient
      .getTagsForAsset(id)
      .catch(() => [])
      .then((answer) => isShown(id) && setLoaded({ id, tags: answer }));
  }, [id, isShown]);

  const reportIfShown = (failure: unknown) => isShown(id) && report(failure);

  async function add(path: string) {
    await commandClient.addTagToAssets([id], path);
    if (!isShown(id)) return;
    setNewTagText('');
    const answer = await commandClient.getTagsForAsset(id);
    if (!isShown(id)) return;
    setLoaded({ id, tags: answer });
    onDataChanged();
  }

  async function remove(tagId: number) {
    await commandClient.removeTagFromAssets([id], tagId);
    if (!isShown(id)) return;
    setLoaded((old) => ({ ...old, tags: old.tags.filter((tag) => tag.id !== tagId) }));
    onDataChanged();
  }

  return {
    tags,
    newTagText,
    setNewTagText,
    addTypedTag: () => void (newTagText.trim() && add(newTagText.trim()).catch(reportIfShown)),
    removeTag: (tagId: number) => void remove(tagId).catch(reportIfShown),
  };
}

export type AssetTags = ReturnType<typeof useAssetTags>;
