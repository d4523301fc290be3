import { useRef } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Album } from '@/client/records';
import type { CreateAlbumRequest } from '@/client/requests';

async function adjusted(album: Album, { name, parent_id }: CreateAlbumRequest): Promise<Album> {
  await commandClient.renameAlbum(album.id, name);
  return commandClient.moveAlbum(album.id, parent_id);
}

/** Creates an album and fills a manual one with `assetIds`. After a failed filling, a retry takes up the same album. */
export function useAlbumCreation(assetIds: number[]) {
  const unfilled = useRef<Album | null>(null);

  return async (request: CreateAlbumRequest): Promise<Album> => {
    if (request.is_folder || request.is_smart || assetIds.length === 0) return commandClient.createAlbum(request);
    const album = await (unfilled.current ? adjusted(unfilled.current, request) : commandClient.createAlbum(request));
    unfilled.current = album;
    await commandClient.addAssetsToAlbum(album.id, assetIds);
    return album;
  };
}
