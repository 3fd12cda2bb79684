import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, expectTypeOf, it } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { ValidationReport } from '../model/project';
import type { CommandName } from './command-map';
import { invokeCommand } from './invoke-command';

// The map's names once more as a value; the compiler holds this record to the map's keys.
const mapNames: Record<CommandName, true> = {
  vorelith_write_file_bytes: true,
  vorelith_default_project: true,
  vorelith_simplify_polygon: true,
  vorelith_export_csv: true,
  vorelith_export_ecxml: true,
  vorelith_export_leakage_xml: true,
  vorelith_import_csv: true,
  vorelith_import_csv_project: true,
  vorelith_eval_leakage: true,
  vorelith_import_leakage_table: true,
  vorelith_compute_grid: true,
  vorelith_cells_to_polygons: true,
  vorelith_validate: true,
  vorelith_coverage: true,
  vorelith_metrics: true,
  vorelith_save_project: true,
  vorelith_load_project: true,
  vorelith_check_autosave: true,
  vorelith_read_image_file: true,
  vorelith_read_image_bytes: true,
  vorelith_split_region: true,
  vorelith_merge_regions: true,
};
const names = Object.keys(mapNames).sort();

// The dispatch driver the test command names, else that of the debug build; the check needs one.
const namedDriver = process.env.VORELITH_DISPATCH;
const driver =
  namedDriver ??
  resolve(dirname(fileURLToPath(import.meta.url)), '../../../build/debug/tests/vorelith-dispatch');

function driverOutput(args: string[], input = ''): string[] {
  const output = execFileSync(driver, args, { input, encoding: 'utf8', timeout: 30_000 });
  return output.split('\n').filter((line) => line !== '');
}

describe.skipIf(namedDriver === undefined && !existsSync(driver))(
  "the command map against the back end's table, through the dispatch driver",
  () => {
    it('holds exactly the names the table lists', () => {
      expect(driverOutput(['--commands']).sort()).toEqual(names);
    });

    it('holds names the back end dispatches, which tells an unknown name apart', () => {
      const asked = [...names, 'vorelith_not_a_command'];
      const requests = asked.map((cmd) => JSON.stringify({ cmd, args: {} })).join('\n');
      const answers = driverOutput([], requests).map((line) => JSON.parse(line) as object);
      expect(answers.map((answer) => 'notFound' in answer)).toEqual([
        ...names.map(() => false),
        true,
      ]);
    });
  },
);

describe('invokeCommand typed by the map', () => {
  it('takes only named commands with their arguments, and answers their result', () => {
    // Compiled only: the compiler rejects the marked calls.
    const calls = () => {
      // @ts-expect-error not a command
      void invokeCommand('vorelith_unknown', {});
      // @ts-expect-error the grid takes three numbers
      void invokeCommand('vorelith_compute_grid', { lengthXMm: 1, widthYMm: 2 });
      // @ts-expect-error a command with arguments is not called by its name alone
      void invokeCommand('vorelith_load_project');
      expectTypeOf(invokeCommand('vorelith_default_project')).resolves.toHaveProperty('regions');
      expectTypeOf(
        invokeCommand('vorelith_validate', { project: fallbackDefaultProject() }),
      ).resolves.toEqualTypeOf<ValidationReport>();
    };
    expect(calls).toBeTypeOf('function');
  });
});
