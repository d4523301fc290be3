import { screen, waitFor } from '@testing-library/react';
import { userEvent } from '@testing-library/user-event';
import { expect, test, vi } from 'vitest';
import { fakeBackend } from '@/testing/fakeBackend';
import { aFace, aPerson } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { assignChoices } from './assignChoices';
import { FaceAssignPopover } from './FaceAssignPopover';

const user = userEvent.setup({ delay: null });
const group = aPerson(4, null, { face_count: 3 });
const persons = [
  aPerson(1, 'Anna'),
  aPerson(2, 'Hanna', { is_hidden: true }),
  aPerson(3, 'Ben', { asset_count: 9 }),
  group,
];

function renderPopover() {
  const callbacks = { onAssigned: vi.fn(), onClose: vi.fn() };
  renderWithI18n(<FaceAssignPopover face={aFace(7, group)} persons={persons} {...callbacks} />);
  return callbacks;
}

test('hidden persons are suggested only for a typed name, and a lone face has no group', () => {
  const suggested = (text: string) => assignChoices(aFace(7, group), persons, text).suggestions.map(({ name }) => name);
  expect(suggested('')).toEqual(['Ben', 'Anna']);
  expect(suggested(' ANN')).toEqual(['Anna', 'Hanna']);

  const alone = aPerson(5, null);
  expect(assignChoices(aFace(7, alone), [alone], 'Eva')).toMatchObject({ groupToName: undefined, offerSplit: false });
});

test.each([
  [' anna ', /^Assign to this face/, 'assign_face_to_person', { faceId: 7, personId: 1 }],
  ['Eva ', '“Eva” for this face', 'assign_face_to_named_person', { faceId: 7, name: 'Eva' }],
  ['b', /^Ben/, 'assign_face_to_person', { faceId: 7, personId: 3 }],
  ['Eva', /^Name all 3 photos/, 'rename_person', { personId: 4, name: 'Eva' }],
  ['hanna', /^Name all 3 photos/, 'merge_persons', { sourceId: 4, targetId: 2 }],
  [' ', 'Split', 'split_face_to_new_person', { faceId: 7 }],
  [' ', 'Not a face', 'dismiss_face', { faceId: 7 }],
])('typing "%s" and pressing %s sends %s', async (text, name, command, args) => {
  const backend = fakeBackend({ [command]: () => null });
  const { onAssigned, onClose } = renderPopover();
  await user.keyboard(text);
  await user.click(screen.getByRole('button', { name }));

  await waitFor(() => expect(onClose).toHaveBeenCalled());
  expect(onAssigned).toHaveBeenCalled();
  expect(backend.callsOf(command)).toEqual([args]);
});

test('a failure keeps it open, and no key reaches the window', async () => {
  fakeBackend({ assign_face_to_named_person: () => Promise.reject(new Error('Gesicht nicht gefunden')) });
  const { onAssigned, onClose } = renderPopover();
  const heard = vi.fn();
  window.addEventListener('keydown', heard);
  await user.keyboard('3{Enter}');
  await screen.findByText('Face not found');
  expect(onClose).not.toHaveBeenCalled();

  await user.keyboard('{Escape}');
  window.removeEventListener('keydown', heard);
  expect(onClose).toHaveBeenCalled();
  expect(onAssigned).not.toHaveBeenCalled();
  expect(heard).not.toHaveBeenCalled();
});
