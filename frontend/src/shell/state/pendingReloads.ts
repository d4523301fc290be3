/** What the page reads again after the library has changed. */
export type ReloadedPart = 'lists' | 'grid' | 'detail';

/**
 * The parts that the last `library-updated` still leaves to be read again. A command announces its change before it
 * answers, so an action that reloads after its own command reads what the event would: each part is caught up by the
 * next reload of it that begins after the event, and the event's own reload leaves that part out.
 */
export class PendingReloads {
  private pending = new Set<ReloadedPart>();

  announce = () => {
    this.pending = new Set(['lists', 'grid', 'detail']);
  };

  /** A reload of `part` begins, and reads what the catalog holds now. */
  begin = (part: ReloadedPart) => {
    this.pending.delete(part);
  };

  /** The parts still to be read again; from now on, none until the next change. */
  take = (): ReadonlySet<ReloadedPart> => {
    const taken = this.pending;
    this.pending = new Set();
    return taken;
  };
}
