import { fireEvent, screen } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import { fakeBackend } from '@/testing/fakeBackend';
import { someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { stepDay, withMonth } from './calendarDay';
import { OnThisDayPanel } from './OnThisDayPanel';

it('steps through a calendar that has a 29 February', () => {
  expect(stepDay({ month: 2, day: 28 }, 1)).toEqual({ month: 2, day: 29 });
  expect(stepDay({ month: 1, day: 1 }, -1)).toEqual({ month: 12, day: 31 });
  expect(withMonth({ month: 3, day: 31 }, 2)).toEqual({ month: 2, day: 29 });
});

it('widens an empty day, opens the lightbox on a year, and shows a failure as no memories', async () => {
  const items = someAssets(24);
  const backend = fakeBackend({
    get_on_this_day: ({ windowDays }: { windowDays: number }) =>
      windowDays === 3 ? [{ year: 2020, years_ago: 1, items }] : [],
  });
  const onOpenLightbox = vi.fn();
  const unused = { onSelectAsset() {}, onStartSlideshow() {}, onClose() {} };
  renderWithI18n(<OnThisDayPanel refreshKey={0} rootIds={[4]} onOpenLightbox={onOpenLightbox} {...unused} />);

  await screen.findByText(/^Memories around/);
  screen.getByText('1 year · 24 items');
  expect(backend.callsOf('get_on_this_day')).toMatchObject([{ rootIds: [4] }, { rootIds: [4] }]);
  fireEvent.doubleClick(screen.getByTitle(/^3\.jpg/));
  fireEvent.click(screen.getByText('+19'));
  expect(onOpenLightbox.mock.calls).toEqual([
    [items, 2],
    [items, 5],
  ]);

  backend.handlers.get_on_this_day = () => Promise.reject('Kaputt');
  fireEvent.click(screen.getByTitle('Next day'));
  await screen.findByText('No memories found for this date');
  screen.getByText('Today');
});
