export const millimetresPerMetre = 1000;
export const kelvinOffset = 273.15;

export function mmToM(mm: number): number {
  return mm / millimetresPerMetre;
}

export function mToMm(m: number): number {
  return m * millimetresPerMetre;
}

export function celsiusToKelvin(celsius: number): number {
  return celsius + kelvinOffset;
}

export function kelvinToCelsius(kelvin: number): number {
  return kelvin - kelvinOffset;
}
