// The settings table of the game: natively from a settings folder, and as a page keeps it in
// IndexedDB.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Every row of the settings table, read with Python's SQLite from the files of a folder.
export function settingsIn(folder) {
  const json = execFileSync('python3', ['-c', `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1] + "/settings.sqlite3")
print(json.dumps(dict(db.execute("SELECT key, value FROM settings"))))`, folder], { encoding: 'utf8' });
  return JSON.parse(json);
}

// The same rows as the page of `game` (a GamePage) has stored them.
export async function storedSettings(game) {
  const files = await game.storedFiles();
  const folder = mkdtempSync(join(tmpdir(), 'quilvane-stored-'));
  for (const [path, bytes] of Object.entries(files)) writeFileSync(join(folder, path.split('/').pop()), bytes);
  try {
    return settingsIn(folder);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
