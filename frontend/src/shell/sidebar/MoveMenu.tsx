import { Folder, FolderInput } from 'lucide-react';
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useState,
  type Dispatch,
  type ReactNode,
  type RefObject,
  type SetStateAction,
} from 'react';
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

type MenuTree = 'album' | 'archive';

interface OpenMenu {
  tree: MenuTree;
  id: number;
}

interface Menus {
  opened: OpenMenu | null;
  setOpened: Dispatch<SetStateAction<OpenMenu | null>>;
  area: RefObject<HTMLDivElement | null>;
}

const MoveMenus = createContext<Menus | null>(null);

/**
 * The one move menu that is open, in the album tree or in the archive's, so that a click elsewhere or Escape closes
 * every menu. It is kept above the rows, which exist only while in view, so that a row scrolled away and back finds its
 * menu as it was.
 */
export function MoveMenusProvider({ children }: { children: ReactNode }) {
  const [opened, setOpened] = useState<OpenMenu | null>(null);
  const close = () => setOpened(null);
  const area = useOutsidePress(opened !== null, close);
  useEscape(opened !== null, close);
  const menus = useMemo(() => ({ opened, setOpened, area }), [opened, area]);
  return <MoveMenus value={menus}>{children}</MoveMenus>;
}

/**
 * The move menus of one tree, whose nodes are `nodes`, within a `MoveMenusProvider`. A menu whose node has gone
 * closes. `area` goes on the element around the open row and its menu.
 */
export function useMoveMenus(tree: MenuTree, nodes: readonly { id: number }[]) {
  const { opened, setOpened, area } = useContext(MoveMenus)!;
  const openId = opened?.tree === tree ? opened.id : null;
  const close = useCallback(() => setOpened((now) => (now?.tree === tree ? null : now)), [setOpened, tree]);
  const gone = openId !== null && !nodes.some((node) => node.id === openId);
  useEffect(() => {
    if (gone) close();
  }, [gone, close]);
  const menuOf = (id: number): MenuState => ({
    open: openId === id,
    close,
    toggle: () => setOpened(openId === id ? null : { tree, id }),
  });
  return { close, menuOf, area };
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
