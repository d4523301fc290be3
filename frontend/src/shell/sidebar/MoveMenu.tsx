import { Folder, FolderInput } from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import type { TreeNode } from '@/ui/folderTree';
import { useEscape } from '@/ui/layerKeys';
import { Menu, MenuItem } from '@/ui/Menu';
import { useOutsidePress } from '@/ui/useOutsidePress';

interface MenuState {
  open: boolean;
  close: () => void;
  toggle: () => void;
}

/**
 * Which row of a tree has its move menu open. It is kept above the rows, which exist only while in view, so that a row
 * scrolled away and back finds its menu as it was. `area` goes on the element around the open row and its menu.
 */
export function useMoveMenus() {
  const [openId, setOpenId] = useState<number | null>(null);
  const close = () => setOpenId(null);
  const area = useOutsidePress(openId !== null, close);
  useEscape(openId !== null, close);
  const menuOf = (id: number): MenuState => ({
    open: openId === id,
    close,
    toggle: () => setOpenId(openId === id ? null : id),
  });
  return { isAnyOpen: openId !== null, close, menuOf, area };
}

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
