import { screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { Asset, DeleteAssetsResult } from '@/client/records';
import { en } from '@/i18n/dictionaries/en';
import { deferred } from '@/testing/deferred';
import { fakeBackend } from '@/testing/fakeBackend';
import { anAsset, aRoot, someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { DeleteDialog } from './DeleteDialog';
import { MoveDialog } from './MoveDialog';

const button = (name: string) => screen.getByRole<HTMLButtonElement>('button', { name });

describe('the delete dialog', () => {
  function open(items: Asset[], answer: () => unknown = () => null) {
    const backend = fakeBackend({ delete_assets: answer });
    const host = { onDeleted: vi.fn(), onClose: vi.fn() };
    renderWithI18n(<DeleteDialog items={items} {...host} />);
    return { backend, ...host };
  }

  it('sends the choices for all files, and cannot be closed meanwhile', async () => {
    const answer = deferred<DeleteAssetsResult>();
    const { backend, onDeleted, onClose } = open(someAssets(6), () => answer.promise);
    screen.getByText('… and 1 more file');
    await userEvent.click(screen.getByText(en['delete.modePermanent']));
    screen.getByText(en['delete.permanentWarn']);
    await userEvent.click(screen.getByText(en['delete.includeCompanions']));
    await userEvent.click(button('Delete Permanently'));
    await userEvent.keyboard('{Escape}');
    expect(onClose).not.toHaveBeenCalled();
    expect(backend.callsOf('delete_assets')).toEqual([
      { req: { asset_ids: [1, 2, 3, 4, 5, 6], permanent: true, include_companions: false } },
    ]);

    const result = { deleted_ids: [1], failed: ['2.jpg: no'] };
    answer.resolve(result);
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(onDeleted).toHaveBeenCalledWith(result);
  });

  it('stays open with the reasons when nothing was deleted', async () => {
    const failed = ['1.jpg: Verschieben in den Papierkorb fehlgeschlagen: no', '2.jpg: other'];
    const { onDeleted, onClose } = open(someAssets(2), () => ({ deleted_ids: [], failed }));
    await userEvent.click(button('Move to Trash'));
    expect((await screen.findByRole('alert')).textContent).toBe('1.jpg: Moving to Trash failed: no · 2.jpg: other');
    expect(onDeleted).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    [{ read_only: true }, en['delete.readOnlyWarn']],
    [{ is_online: false }, en['delete.offlineWarn']],
  ])('is blocked by one file with %o', (fields, warning) => {
    open([anAsset(1), anAsset(2, fields)]);
    screen.getByText(warning);
    expect(button('Move to Trash').disabled).toBe(true);
  });
});

describe('the move dialog', () => {
  const unfit = [aRoot(1, { read_only: true }), aRoot(2, { is_online: false })];

  function open(answers: unknown[], roots = [...unfit, aRoot(3), aRoot(4)], items = someAssets(2)) {
    const backend = fakeBackend({ move_assets: () => answers.shift() ?? Promise.reject(new Error('full')) });
    const host = { onMoved: vi.fn(), onClose: vi.fn() };
    renderWithI18n(<MoveDialog items={items} roots={roots} {...host} />);
    return { backend, ...host };
  }

  it('keeps its entries after a failure, and closes once all have moved', async () => {
    const { backend, onMoved, onClose } = open([null, 2]);
    expect(screen.getAllByRole('option')).toHaveLength(2);
    await userEvent.selectOptions(screen.getByRole('combobox'), '4');
    await userEvent.type(screen.getByRole('textbox'), ' a/b ');
    await userEvent.click(screen.getByRole('checkbox'));
    await userEvent.click(button('Move'));
    await screen.findByText('full');
    await userEvent.click(button('Move'));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(onMoved).toHaveBeenCalledOnce();
    expect(backend.callsOf('move_assets')[1]).toEqual({
      req: { asset_ids: [1, 2], target_root_id: 4, target_rel_dir: 'a/b', include_companions: false },
    });
  });

  it('says how many moved when some were skipped', async () => {
    const { onMoved, onClose } = open([0, 1]);
    await userEvent.click(button('Move'));
    await screen.findByText(/^Moved 0 of 2/);
    expect(onMoved).not.toHaveBeenCalled();
    await userEvent.click(button('Move'));
    await screen.findByText(/^Moved 1 of 2/);
    expect(onMoved).toHaveBeenCalledOnce();
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.queryByRole('button', { name: 'Move' })).toBeNull();
  });

  it.each([
    ['move.noWritable', unfit, [anAsset(1)]],
    ['move.readOnlyWarn', [aRoot(3)], [anAsset(1, { read_only: true })]],
  ] as const)('cannot be submitted with %s', (text, roots, items) => {
    open([], [...roots], [...items]);
    screen.getByText(en[text]);
    expect(button('Move').disabled).toBe(true);
  });
});
