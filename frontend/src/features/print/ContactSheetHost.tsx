import type { LayerProps } from '@/shell/ShellContext';
import { ContactSheetModal } from './ContactSheetModal';

export function ContactSheetHost({ layer, onClose }: LayerProps<'contactSheet'>) {
  return <ContactSheetModal items={layer.items} onClose={onClose} />;
}
