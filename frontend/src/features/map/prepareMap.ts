/** What the map needs before it can show anything, begun when the user asks for it, so that nothing waits for another. */

import { commandClient } from '@/client/commandClient';
import { loadWorldGeometry } from './worldGeometry';

/**
 * Starts decoding the atlas, and has the back end read the library's positions for its first clusters while the
 * view's script loads and settles: reading them all is most of the first answer's time.
 */
export function prepareMap() {
  void loadWorldGeometry();
  void commandClient.queryGpsClusters(-82, 82, -180, 180, 24).catch(() => null);
}
