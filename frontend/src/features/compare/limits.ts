/** How many photos can be shown side by side. */
export const MAX_COMPARED = 4;
