import { Folder, FolderInput } from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import type { TreeNode } from '@/ui/folderTree';
import { useEscape } from '@/ui/layerKeys';
import { Menu, MenuItem } from '@/ui/Menu';
import { useOutsidePress } from '@/ui/useOutsidePress';

/** The state of a row's move menu. `area` goes on the element around the row and its menu. */
export function useMoveMenu() {
  const [open, setOpen] = useState(false);
  const close = () => setOpen(false);
  const area = useOutsidePress(open, close);
  useEscape(open, close);
  return [{ open, close, toggle: () => setOpen(!open) }, area] as const;
}

type MenuState = ReturnType<typeof useMoveMenu>[0];

export function MoveButton({ menu }: { menu: MenuState }) {
  const { t } = useI18n();
  return (
    <IconButton
      size="xs"
      icon={FolderInput}
      tone={menu.open && 'indigo'}
      title={t('album.moveToFolder')}
      onClick={menu.toggle}
    />
  );
}

interface Props {
  menu: MenuState;
  heading?: string;
  topLevelLabel: string;
  parentId: number | null;
  targets: { node: TreeNode; label: string }[];
  onMove: (parentId: number | null) => void;
}

export function MoveMenu({ menu, heading, topLevelLabel, parentId, targets, onMove }: Props) {
  function choose(id: number | null) {
    menu.close();
    onMove(id);
  }
  return (
    <Menu heading={heading} className="my-1 max-h-64 overflow-y-auto">
      <MenuItem current={parentId === null} onClick={() => choose(null)}>
        {topLevelLabel}
      </MenuItem>
      {targets.map(({ node, label }) => (
        <MenuItem
          key={node.id}
          icon={Folder}
          title={label}
          current={parentId === node.id}
          onClick={() => choose(node.id)}
        >
          {label}
        </MenuItem>
      ))}
    </Menu>
  );
}
