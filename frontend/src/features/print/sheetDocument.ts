/** The sheet as a part of the page that shows only in print. File names and the header enter it as text nodes. */

import { PAGE_SIZES, pageCount, type SheetOptions } from './sheetLayout';
import { FRAME_COLOUR } from './sheetPictures';

const STYLE_ID = 'contact-sheet-print-style';
const ROOT_ID = 'contact-sheet-print-root';

/** WebKit prints a millimetre a fifteenth too large. */
const PRINT_ZOOM = 0.9375;

export interface Cell {
  src: string | null;
  alt: string;
  caption: string;
}

function styleText({ orientation, side }: SheetOptions): string {
  const page = PAGE_SIZES[orientation];
  return `
    #${ROOT_ID}, #${ROOT_ID} * { box-sizing: border-box; }
    #${ROOT_ID} {
      width: ${page.w}mm; font-family: system-ui, sans-serif; color: #1c1917; background: #fff;
      -webkit-print-color-adjust: exact; print-color-adjust: exact;
    }
    .cs-page { display: flex; flex-direction: column; height: ${page.h}mm; background: #fff; }
    .cs-page:not(:last-child) { break-after: page; }
    .cs-hdr {
      display: flex; justify-content: space-between; gap: 4mm; font-size: 11px; font-weight: 600; color: #57534e;
      padding-bottom: 3.5mm; border-bottom: 0.5pt solid #d6d3d1; margin-bottom: 3.5mm;
    }
    .cs-hdr > :last-child { white-space: nowrap; }
    .cs-grid {
      flex: 1; min-height: 0; display: grid; gap: 4mm;
      grid-template: repeat(${side}, minmax(0, 1fr)) / repeat(${side}, minmax(0, 1fr));
    }
    .cs-cell { display: flex; flex-direction: column; overflow: hidden; }
    .cs-img-wrap {
      flex: 1; position: relative; overflow: hidden; background: ${FRAME_COLOUR}; border: 0.4pt solid #e7e5e4;
    }
    .cs-img-wrap img { position: absolute; inset: 0; width: 100%; height: 100%; object-fit: contain; }
    .cs-cap {
      margin-top: 1.5mm; font-size: 8.5px; line-height: 1.25; color: #44403c; text-align: center;
      white-space: nowrap; overflow: hidden; text-overflow: ellipsis;
    }
    @media screen {
      #${ROOT_ID} { position: fixed; left: -99999px; top: 0; visibility: hidden; pointer-events: none; z-index: -1; }
    }
    @page { size: A4 ${orientation}; margin: 10mm; }
    @media print {
      html, body {
        height: auto !important; overflow: visible !important; margin: 0 !important; padding: 0 !important;
        background: #fff !important; color-scheme: light !important;
      }
      body > :not(#${ROOT_ID}) { display: none !important; }
      #${ROOT_ID} { zoom: ${PRINT_ZOOM}; }
    }`;
}

function element(tag: string, className: string, ...children: (Node | string)[]): HTMLElement {
  const node = Object.assign(document.createElement(tag), { className });
  node.append(...children);
  return node;
}

function cellElement({ src, alt, caption }: Cell): HTMLElement {
  const frame = element('div', 'cs-img-wrap');
  if (src) frame.append(Object.assign(new Image(), { loading: 'eager', decoding: 'sync', alt, src }));
  return element('div', 'cs-cell', frame, ...(caption ? [element('div', 'cs-cap', caption)] : []));
}

function pageElements(cells: Cell[], options: SheetOptions): HTMLElement[] {
  const header = options.header.trim();
  const pages = pageCount(cells.length, options.side);
  const perPage = options.side ** 2;
  return Array.from({ length: pages }, (_, index) => {
    const ownCells = cells.slice(index * perPage, (index + 1) * perPage);
    const page = element('section', 'cs-page', element('div', 'cs-grid', ...ownCells.map(cellElement)));
    const number = `${index + 1} / ${pages}`;
    if (header) page.prepend(element('header', 'cs-hdr', element('span', '', header), element('span', '', number)));
    return page;
  });
}

/** Resolves when the pictures have loaded and the sheet has been laid out. */
export async function mountSheet(cells: Cell[], options: SheetOptions) {
  const root = Object.assign(element('div', '', ...pageElements(cells, options)), { id: ROOT_ID });
  document.head.append(Object.assign(element('style', '', styleText(options)), { id: STYLE_ID }));
  document.body.append(root);

  const loading = [...root.querySelectorAll('img')].filter((image) => !image.complete);
  await Promise.all(loading.map((image) => new Promise((resolve) => (image.onload = image.onerror = resolve))));
  await new Promise(requestAnimationFrame);
}

export function removeSheet() {
  for (const id of [STYLE_ID, ROOT_ID]) document.getElementById(id)?.remove();
}
