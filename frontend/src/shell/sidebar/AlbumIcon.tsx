import { Folder } from 'lucide-react';

export function AlbumIcon({ isFolder, isSmart }: { isFolder: boolean; isSmart: boolean }) {
  const colour = isFolder ? 'text-stone-400' : isSmart ? 'text-orange-500' : 'text-emerald-500';
  return <Folder size={isFolder ? 19 : 14} className={`shrink-0 fill-current/20 ${colour}`} />;
}
