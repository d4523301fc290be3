/** From each of these widths on, the grid has one more column than the two it starts with. */
const STEPS = [640, 768, 1024, 1280];

export const columnsFor = (contentWidth: number) => 2 + STEPS.filter((step) => contentWidth >= step).length;
