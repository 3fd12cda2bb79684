/** Rows of one fixed height shown from a scrolled list: the first row and the end of the range. */
export interface RowWindow {
  first: number;
  end: number;
}

/**
 * The rows that meet the visible part of the scroll container, with a few more on each side, before
 * they are bounded by the list's length. `listTop` is the list's offset from the top of the container's
 * scrolled content.
 */
export function rowsInView(
  rowHeight: number,
  listTop: number,
  scrollTop: number,
  viewHeight: number,
  extraRows: number,
): RowWindow {
  return {
    first: Math.floor((scrollTop - listTop) / rowHeight) - extraRows,
    end: Math.ceil((scrollTop + viewHeight - listTop) / rowHeight) + extraRows,
  };
}

/** The rows of a window that a list of `rowCount` rows holds. */
export function rowsWithin({ first, end }: RowWindow, rowCount: number): RowWindow {
  const from = Math.min(rowCount, Math.max(0, first));
  return { first: from, end: Math.min(rowCount, Math.max(from, end)) };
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
