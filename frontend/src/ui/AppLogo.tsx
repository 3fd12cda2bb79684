interface AppLogoProps {
  size: number;
  className?: string;
}

export function AppLogo({ size, className }: AppLogoProps) {
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="currentColor"
      aria-hidden="true"
      className={className}
    >
      <circle cx="6" cy="16" r="4" />
      <circle cx="16" cy="19" r="3" />
      <circle cx="14.5" cy="7.5" r="5.5" />
    </svg>
  );
}
