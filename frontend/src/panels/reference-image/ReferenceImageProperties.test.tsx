import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import type { ReferenceImage } from '../../model/project';
import { initialEditorFields, useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { ReferenceImageProperties } from './ReferenceImageProperties';
import { ReferenceImageReadout } from './ReferenceImageReadout';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const image: ReferenceImage = {
  sourcePath: '/p/die.png',
  fileName: null,
  originXM: 0.0015,
  originYM: 0.010625,
  widthM: 0.0425,
  heightM: 0.02125,
  opacity: 0.45,
  visible: true,
  locked: false,
  layerOnTop: false,
};

function openWith(overrides: Partial<ReferenceImage> = {}) {
  const project = fallbackDefaultProject();
  project.uiState.referenceImage = { ...image, ...overrides };
  useProjectStore.getState().setProject(project);
  useEditorStore.setState(initialEditorFields());
  useEditorStore.getState().setReferenceImageSelected(true);
}
const placed = () => useProjectStore.getState().project?.uiState.referenceImage;
const input = (label: string) => screen.getByLabelText(label) as HTMLInputElement;

/** Types each text in turn into the field, then leaves it. */
function leaveWith(label: string, typed: string | readonly string[]) {
  fireEvent.focus(input(label));
  for (const text of typeof typed === 'string' ? [typed] : typed)
    fireEvent.change(input(label), { target: { value: text } });
  fireEvent.blur(input(label));
}

beforeEach(() => openWith());

describe('the reference image read-out', () => {
  it('shows visibility, opacity, size, position and layer', () => {
    render(<ReferenceImageReadout image={{ ...image, layerOnTop: true, visible: false }} />);
    expect(screen.getByTestId('reference-image-readout').textContent).toBe(
      'Visible: NoOpacity: 45%Width: 42.5 mmHeight: 21.25 mmPosition: 1.5, 10.625 mmLayer: Above regions',
    );
  });
});

describe('the reference image properties', () => {
  it('shows the name, the opacity and the four placement fields in millimetres', () => {
    render(<ReferenceImageProperties />);
    expect(screen.getByText('die.png')).toBeTruthy();
    expect(screen.getByText('Opacity 45%')).toBeTruthy();
    expect(
      ['X (mm)', 'Y (mm)', 'Width (mm)', 'Height (mm)'].map((label) => input(label).value),
    ).toEqual(['1.5', '10.625', '42.5', '21.25']);
    expect(screen.getByText(/Drag edges or corners to resize/)).toBeTruthy();
  });

  it.each<[string, string, string | string[], Partial<ReferenceImage> | null]>([
    ['X takes a length with its unit', 'X (mm)', '2,5 mm', { originXM: 0.0025 }],
    ['Y takes a negative length', 'Y (mm)', '-1', { originYM: -0.001 }],
    ['Width takes a length above zero', 'Width (mm)', '10', { widthM: 0.01 }],
    ['Width refuses zero', 'Width (mm)', '0', null],
    ['Height refuses a negative length', 'Height (mm)', '-2', null],
    ['X refuses a text that is no length', 'X (mm)', 'left', null],
    ['X typed back to the shown text commits nothing', 'X (mm)', ['2', '1.5'], null],
    ['Width typed back to the shown text commits nothing', 'Width (mm)', ['4', '42.5'], null],
  ])('%s', (_, label, typed, expected) => {
    render(<ReferenceImageProperties />);
    leaveWith(label, typed);
    if (expected) {
      expect(placed()).toMatchObject(expected);
      expect(useProjectStore.getState().lastCommitLabel).toBe('reference-image');
    } else {
      expect(placed()).toEqual(image);
      expect(useProjectStore.getState().past).toHaveLength(0);
    }
  });

  it('commits the layer order and the switches', () => {
    render(<ReferenceImageProperties />);
    fireEvent.click(screen.getByRole('button', { name: 'Above regions' }));
    expect(placed()?.layerOnTop).toBe(true);
    fireEvent.click(screen.getByRole('switch', { name: 'Visible' }));
    expect(placed()?.visible).toBe(false);
    fireEvent.click(screen.getByRole('switch', { name: 'Lock position & size' }));
    expect(placed()?.locked).toBe(true);
  });

  it('disables the placement fields of a locked image and hides the resize hint', () => {
    openWith({ locked: true });
    render(<ReferenceImageProperties />);
    for (const label of ['X (mm)', 'Y (mm)', 'Width (mm)', 'Height (mm)'])
      expect(input(label).disabled).toBe(true);
    expect(screen.queryByText(/Drag edges or corners to resize/)).toBeNull();
  });

  it('takes the focus so the arrow keys nudge the image', () => {
    render(<ReferenceImageProperties />);
    const panel = screen.getByTestId('reference-image-properties');
    expect(document.activeElement).toBe(panel);
    fireEvent.keyDown(panel, { code: 'ArrowUp', key: 'ArrowUp', shiftKey: true });
    expect(placed()?.originYM).toBeCloseTo(0.011625, 12);
  });
});
