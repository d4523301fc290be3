import { fireEvent, screen } from '@testing-library/react';
import { expect, test } from 'vitest';
import { fakeBackend } from '@/testing/fakeBackend';
import { noonOf, someAssets } from '@/testing/records';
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
  let firstCaption: string | null | undefined;
  fakeBackend({
    'plugin:webview|print'() {
      cellsPerPage = [...document.querySelectorAll('.cs-grid')].map((grid) => grid.childElementCount);
      firstCaption = document.querySelector('.cs-cap')?.textContent;
      throw 'Out of paper';
    },
  });
  const items = [...offline, ...someAssets(5, 1, { thumb_path: null, taken_at_epoch: noonOf(1965, 6) })];
  renderWithI18n(<ContactSheetModal items={items} onClose={() => {}} />);
  fireEvent.click(screen.getByText('2 × 2 (4 / page)'));
  fireEvent.click(submit());

  await screen.findByText('Out of paper');
  expect(cellsPerPage).toEqual([4, 1]);
  expect(firstCaption).toBe('1.jpg · 06/15/1965');
  expect(document.querySelector('[id^=contact-sheet]')).toBeNull();
});
