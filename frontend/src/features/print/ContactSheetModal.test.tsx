import { fireEvent, screen } from '@testing-library/react';
import { expect, test } from 'vitest';
import { fakeBackend } from '@/testing/fakeBackend';
import { someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { ContactSheetModal } from './ContactSheetModal';

const submit = () => screen.getByText<HTMLButtonElement>('Print / Save as PDF');
const offline = someAssets(2, 100, { is_online: false });

test('with nothing online there is nothing to print', () => {
  renderWithI18n(<ContactSheetModal items={offline} onClose={() => {}} />);
  screen.getByText('0 items · 1 page (A4)');
  expect(submit().disabled).toBe(true);
});

test('prints the online items even without pictures, and reports a job that fails', async () => {
  let cellsPerPage: number[] = [];
  fakeBackend({
    'plugin:webview|print'() {
      cellsPerPage = [...document.querySelectorAll('.cs-grid')].map((grid) => grid.childElementCount);
      throw 'Out of paper';
    },
  });
  const items = [...offline, ...someAssets(5, 1, { thumb_path: null })];
  renderWithI18n(<ContactSheetModal items={items} onClose={() => {}} />);
  fireEvent.click(screen.getByText('2 × 2 (4 / page)'));
  fireEvent.click(submit());

  await screen.findByText('Out of paper');
  expect(cellsPerPage).toEqual([4, 1]);
  expect(document.querySelector('[id^=contact-sheet]')).toBeNull();
});
