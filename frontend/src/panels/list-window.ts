/** Rows of one fixed height shown from a scrolled list: the first row and the end of the range. */
export interface RowWindow {
  first: number;
  end: number;
}

/**
 * The rows that meet the visible part of the scroll container, with a few more on each side.
 * `listTop` is the list's offset from the top of the container's scrolled content.
 */
export function visibleRows(
  rowCount: number,
  rowHeight: number,
  listTop: number,
  scrollTop: number,
  viewHeight: number,
  extraRows: number,
): RowWindow {
  const from = Math.floor((scrollTop - listTop) / rowHeight) - extraRows;
  const to = Math.ceil((scrollTop + viewHeight - listTop) / rowHeight) + extraRows;
  const first = Math.min(rowCount, Math.max(0, from));
  return { first, end: Math.min(rowCount, Math.max(first, to)) };
}

/** The scroll position that shows the row, moving as little as needed; none when it is shown. */
export function scrollToShowRow(
  rowTop: number,
  rowHeight: number,
  scrollTop: number,
  viewHeight: number,
): number | null {
  if (rowTop < scrollTop) return rowTop;
  if (rowTop + rowHeight > scrollTop + viewHeight) return rowTop + rowHeight - viewHeight;
  return null;
}
