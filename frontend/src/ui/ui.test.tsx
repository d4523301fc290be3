import { act, fireEvent, renderHook, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Folder } from 'lucide-react';
import type { ComponentProps } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { deferred } from '@/testing/deferred';
import { renderWithI18n } from '@/testing/render';
import { folderPathLabel, isSelfOrDescendant } from './folderTree';
import { LEVEL } from './layerKeys';
import { PickFlagButtons } from './markPickers';
import { Modal } from './Modal';
import { useAnswer } from './useAnswer';
import { useRequest } from './useRequest';

function Dialog(props: Partial<ComponentProps<typeof Modal>>) {
  return (
    <Modal icon={Folder} title="Title" onClose={() => {}} {...props}>
      <input />
    </Modal>
  );
}

describe('Modal', () => {
  it('gives Escape to the highest layer alone, which keeps it while busy', () => {
    const [closeUpper, closeLower] = [vi.fn(), vi.fn()];
    const stack = (busy: boolean) => (
      <>
        <Dialog level={LEVEL.delete} busy={busy} onClose={closeUpper} />
        <Dialog onClose={closeLower} />
      </>
    );
    const { rerender } = renderWithI18n(stack(true));
    fireEvent.keyDown(window, { key: 'Escape' });
    rerender(stack(false));
    fireEvent.keyDown(screen.getAllByRole('textbox')[0]!, { key: 'Escape' });
    expect(closeUpper).toHaveBeenCalledOnce();
    expect(closeLower).not.toHaveBeenCalled();
  });

  it('holds back typed keys and keys with a modifier', () => {
    const onKey = vi.fn();
    renderWithI18n(<Dialog onKey={onKey} />);
    fireEvent.keyDown(screen.getByRole('textbox'), { key: 'a' });
    fireEvent.keyDown(window, { key: 'b', ctrlKey: true });
    fireEvent.keyDown(window, { key: 'c' });
    expect(onKey.mock.calls.map(([event]) => event.key)).toEqual(['c']);
  });

  it('keeps the focus away from what it covers', async () => {
    renderWithI18n(
      <>
        <button>Covered</button>
        <Dialog />
      </>,
    );
    for (const shift of [true, true, true, false, false, false]) {
      await userEvent.tab({ shift });
      expect(screen.getByRole('dialog').contains(document.activeElement)).toBe(true);
    }
  });

  it('gets the focus back from a dialog that lay on top of it', () => {
    const stack = (covered: boolean) => (
      <>
        <Dialog />
        {covered && <Dialog title="Upper" level={LEVEL.delete} />}
      </>
    );
    const { rerender } = renderWithI18n(stack(false));
    rerender(stack(true));
    expect(document.activeElement).toBe(screen.getByRole('dialog', { name: 'Upper' }));
    rerender(stack(false));
    expect(document.activeElement).toBe(screen.getByRole('dialog'));
  });

  it('blurs the screen beneath the lowest dialog, and the layers beneath one above another', () => {
    const backdropOf = (name: string) => screen.getByRole('dialog', { name }).parentElement!;
    const blurred = () =>
      ['Lower', 'Middle', 'Upper'].filter((name) =>
        screen.queryByRole('dialog', { name })?.parentElement?.matches('.beneath-dialog'),
      );
    const stack = (lower: boolean, middle: boolean, upper: boolean) => (
      <>
        {lower && <Dialog title="Lower" />}
        {middle && <Dialog title="Middle" level={LEVEL.output} />}
        {upper && <Dialog title="Upper" level={LEVEL.delete} />}
      </>
    );
    const { rerender } = renderWithI18n(stack(true, false, false));
    expect(document.documentElement.classList).toContain('dialog-over-screen');
    rerender(stack(true, true, false));
    expect(blurred()).toEqual(['Lower']);
    rerender(stack(true, true, true));
    expect(blurred()).toEqual(['Lower', 'Middle']);
    rerender(stack(true, false, true));
    expect(blurred()).toEqual(['Lower']);
    rerender(stack(false, false, true));
    expect(blurred()).toEqual([]);
    expect(backdropOf('Upper').className).not.toContain('backdrop-blur');
    expect(document.documentElement.classList).toContain('dialog-over-screen');
    rerender(stack(false, false, false));
    expect(document.documentElement.classList).not.toContain('dialog-over-screen');
  });

  it('blurs the screen beneath a dialog that takes the place of another in one change', () => {
    const { rerender } = renderWithI18n(<Dialog key="studio" title="Studio" />);
    rerender(<Dialog key="export" title="Export" level={LEVEL.output} />);
    expect(document.documentElement.classList).toContain('dialog-over-screen');
    expect(screen.getByRole('dialog', { name: 'Export' }).parentElement!.className).not.toContain('backdrop-blur');
  });

  it('keeps the backdrop filter of a dialog that lies within the layer beneath it', () => {
    const outer = (inner: boolean) => (
      <Modal icon={Folder} title="Outer" onClose={() => {}}>
        {inner && <Dialog title="Inner" level={LEVEL.delete} />}
      </Modal>
    );
    const { rerender } = renderWithI18n(outer(false));
    rerender(outer(true));
    const backdropOf = (name: string) => screen.getByRole('dialog', { name }).parentElement!;
    expect(backdropOf('Inner').className).toContain('backdrop-blur');
    expect(backdropOf('Outer').className).not.toContain('beneath-dialog');
  });
});

it('runs one request at a time and shows its failure', async () => {
  const answer = deferred();
  const work = vi.fn(() => answer.promise);
  const { result } = renderHook(useRequest);
  act(() => void [result.current.run(work), result.current.run(work)]);
  expect(result.current.busy).toBe(true);
  await act(async () => answer.reject('No.'));
  expect(result.current).toMatchObject({ busy: false, error: 'No.' });
  expect(work).toHaveBeenCalledOnce();
});

it('drops the answer to an older request', async () => {
  const [older, newer] = [deferred<string>(), deferred<string>()];
  const { result, rerender } = renderHook((request) => useAnswer(request), { initialProps: () => older.promise });
  rerender(() => newer.promise);
  await act(async () => newer.resolve('newer'));
  await act(async () => older.resolve('older'));
  expect(result.current).toMatchObject({ value: 'newer', loading: false });
});

it('walks up a tree of folders, even one that loops', () => {
  const node = (id: number, parent_id: number) => ({ id, name: `n${id}`, parent_id });
  const nodes = [node(1, 99), node(2, 1), node(3, 4), node(4, 3)];
  expect(folderPathLabel(nodes[1]!, nodes)).toBe('n1 › n2');
  expect(folderPathLabel(nodes[2]!, nodes).split(' › ')).toHaveLength(17);
  expect([isSelfOrDescendant(2, 1, nodes), isSelfOrDescendant(1, 2, nodes), isSelfOrDescendant(3, 1, nodes)]).toEqual([
    true,
    false,
    false,
  ]);
});

describe('pick flags', () => {
  it.each([
    ['en', 'Pick', 'Reject'],
    ['de', 'Gewählt', 'Abgelehnt'],
    ['nl', 'Gekozen', 'Afgewezen'],
  ])('read as %s', (language, pick, reject) => {
    renderWithI18n(<PickFlagButtons size="xs" value="reject" onChange={() => {}} />, language);
    expect(screen.getByText(pick).closest('button')!.getAttribute('aria-pressed')).toBe('false');
    expect(screen.getByText(reject).closest('button')!.getAttribute('aria-pressed')).toBe('true');
  });
});
