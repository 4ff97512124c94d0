// The parity tables' WOFF font: DejaVu Sans's Latin-1 characters, compressed with zlib by
// fonttools (the WOFF2 font is one of the web fixtures, written with Brotli's encoder).
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

export function writeWoff(folder) {
  execFileSync('pyftsubset', [join(folder, 'DejaVuSans.ttf'), '--unicodes=U+0020-00FF', '--flavor=woff',
    `--output-file=${join(folder, 'DejaVuSans.woff')}`], { stdio: ['ignore', 'ignore', 'ignore'] });
}
