/** Decodes the atlas away from the page, and hands over the points without copying them. */

import { decodeWorldGeometry } from './worldGeo';

const geometry = decodeWorldGeometry();
const lines = [...geometry.landPolygons.flatMap(({ rings }) => rings), ...geometry.borderLines];
self.postMessage(geometry, { transfer: lines.map(({ pts }) => pts.buffer) });
