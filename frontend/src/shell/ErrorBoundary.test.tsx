import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, expect, test, vi } from 'vitest';
import { ErrorBoundary } from './ErrorBoundary';

let fault: unknown;

function Fragile() {
  if (fault !== undefined) throw fault;
  return <p>interface</p>;
}

const show = () =>
  render(
    <ErrorBoundary>
      <Fragile />
    </ErrorBoundary>,
  );

beforeEach(() => void vi.spyOn(console, 'error').mockImplementation(() => {}));

test.each([
  [new Error('broken'), 'broken'],
  ['plain text', 'plain text'],
  [42, 'Unbekannter Fehler'],
  [new Error(''), undefined],
])('the card names what was thrown: %s', (thrown, message) => {
  fault = thrown;
  show();
  expect(screen.getByRole('alert').querySelector('pre')?.textContent).toBe(message);
});

test('trying again brings the interface back once the fault is gone', () => {
  fault = new Error('broken');
  show();
  fireEvent.click(screen.getByText('Erneut versuchen'));
  expect(screen.queryByText('interface')).toBeNull();

  fault = undefined;
  fireEvent.click(screen.getByText('Erneut versuchen'));
  expect(screen.queryByText('interface')).not.toBeNull();
});
