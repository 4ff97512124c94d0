// The built page (build-web/) served by Python's http.server on the loopback, on a free
// port the system picks; for the browser test and the web benchmark.
//   const server = await startServer(site);  ... server.url ...  server.stop();
import { spawn } from 'node:child_process';
import { resolve } from 'node:path';

export async function startServer(site) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', resolve(site)],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  try {
    // "Serving HTTP on 127.0.0.1 port N (http://127.0.0.1:N/) ..."
    const port = await new Promise((found, failed) => {
      let said = '';
      server.stdout.on('data', (chunk) => {
        said += chunk;
        const match = /port (\d+)/.exec(said);
        if (match) found(match[1]);
      });
      server.on('exit', () => failed(new Error('the web server ended')));
    });
    const url = `http://127.0.0.1:${port}/`;
    for (let i = 0; i < 100; ++i) {
      try {
        if ((await fetch(url)).ok) return { url, stop: () => server.kill() };
      } catch { /* not up yet */ }
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`no server on ${url}`);
  } catch (error) {
    server.kill();
    throw error;
  }
}
