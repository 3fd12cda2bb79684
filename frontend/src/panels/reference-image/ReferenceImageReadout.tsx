import { formatMetresAsMm, formatPercent } from '../../lib/number-format';
import type { ReferenceImage } from '../../model/project';

interface ReferenceImageReadoutProps {
  image: ReferenceImage;
}

function Entry({ label, value, wide }: { label: string; value: string; wide?: boolean }) {
  return (
    <div className={wide ? 'col-span-2' : undefined}>
      <span className="text-muted-foreground">{`${label}: `}</span>
      <span className="tabular-nums">{value}</span>
    </div>
  );
}

/** The image's state at a glance: visibility, opacity, size, position and layer. */
export function ReferenceImageReadout({ image }: ReferenceImageReadoutProps) {
  return (
    <div className="grid grid-cols-2 gap-x-3 gap-y-1 text-xs" data-testid="reference-image-readout">
      <Entry label="Visible" value={image.visible ? 'Yes' : 'No'} />
      <Entry label="Opacity" value={formatPercent(image.opacity)} />
      <Entry label="Width" value={`${formatMetresAsMm(image.widthM)} mm`} />
      <Entry label="Height" value={`${formatMetresAsMm(image.heightM)} mm`} />
      <Entry
        label="Position"
        value={`${formatMetresAsMm(image.originXM)}, ${formatMetresAsMm(image.originYM)} mm`}
        wide
      />
      <Entry label="Layer" value={image.layerOnTop ? 'Above regions' : 'Below regions'} wide />
    </div>
  );
}
