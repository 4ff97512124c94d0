// A small client of Firefox's Marionette protocol, for the Firefox test: Firefox listens
// on a free port of the loopback and writes it into its profile (MarionetteActivePort);
// each message is "LENGTH:JSON", a command [0, id, name, parameters] and its answer
// [1, id, error, result].
//   const firefox = await startFirefox({ binary, profile, prefs });
//   await firefox.command('WebDriver:Navigate', { url });  ...  await firefox.stop();
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { join } from 'node:path';

export const kElement = 'element-6066-11e4-a52e-4f735466cecf';

// Preferences that keep a test's Firefox on the loopback: every other address goes to a
// proxy on a closed port of the loopback, and the background services that would call
// out are off.
const kQuiet = {
  'marionette.port': 0,
  'browser.shell.checkDefaultBrowser': false,
  'browser.startup.page': 0,
  'browser.startup.homepage_override.mstone': 'ignore',
  'browser.newtabpage.enabled': false,
  'network.proxy.type': 1,
  'network.proxy.http': '127.0.0.1',
  'network.proxy.http_port': 9,
  'network.proxy.ssl': '127.0.0.1',
  'network.proxy.ssl_port': 9,
  'network.proxy.socks': '127.0.0.1',
  'network.proxy.socks_port': 9,
  'network.proxy.socks_remote_dns': true,
  'network.proxy.allow_hijacking_localhost': false,
  'network.trr.mode': 5,
  'network.dns.disablePrefetch': true,
  'network.prefetch-next': false,
  'network.http.speculative-parallel-limit': 0,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'app.update.disabledForTesting': true,
  'app.normandy.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.downloads.enabled': false,
  'browser.safebrowsing.blockedURIs.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'datareporting.healthreport.uploadEnabled': false,
  'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.unified': false,
  'toolkit.telemetry.server': '',
  'extensions.update.enabled': false,
  'extensions.getAddons.cache.enabled': false,
  'extensions.systemAddon.update.enabled': false,
  'services.settings.server': 'data:,#remote-settings-dummy/v1',
  'browser.region.network.url': '',
  'browser.region.update.enabled': false,
  'media.gmp-manager.updateEnabled': false,
  'dom.push.connection.enabled': false,
};

class Connection {
  constructor(socket) {
    this.socket = socket;
    this.buffer = Buffer.alloc(0);
    this.waiting = [];
    this.answers = new Map();
    this.nextId = 1;
    socket.on('data', (chunk) => {
      this.buffer = Buffer.concat([this.buffer, chunk]);
      this.read();
    });
    socket.on('close', () => {
      for (const { failed } of this.answers.values()) failed(new Error('Marionette hat die Verbindung beendet'));
      this.answers.clear();
    });
  }

  read() {
    for (;;) {
      const colon = this.buffer.indexOf(':');
      if (colon < 0) return;
      const length = Number(this.buffer.subarray(0, colon).toString());
      if (this.buffer.length < colon + 1 + length) return;
      const message = JSON.parse(this.buffer.subarray(colon + 1, colon + 1 + length).toString());
      this.buffer = this.buffer.subarray(colon + 1 + length);
      if (Array.isArray(message) && message[0] === 1) {
        const answer = this.answers.get(message[1]);
        this.answers.delete(message[1]);
        if (!answer) continue;
        if (message[2]) {
          answer.failed(new Error(`${message[2].error}: ${message[2].message}`));
        } else {
          answer.done(message[3]);
        }
      } else {
        const next = this.waiting.shift();
        if (next) next(message);
      }
    }
  }

  handshake() {
    return new Promise((done) => this.waiting.push(done));
  }

  command(name, parameters = {}) {
    const id = this.nextId++;
    const text = Buffer.from(JSON.stringify([0, id, name, parameters]));
    return new Promise((done, failed) => {
      this.answers.set(id, { done, failed });
      this.socket.write(Buffer.concat([Buffer.from(`${text.length}:`), text]));
    });
  }
}

function preference(name, value) {
  return `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`;
}

// Starts Firefox headless on a fresh profile folder and opens a session; throws when it
// does not come up within `timeout` ms.
export async function startFirefox({ binary, profile, prefs = {}, timeout = 60000 }) {
  writeFileSync(join(profile, 'user.js'),
    Object.entries({ ...kQuiet, ...prefs }).map(([name, value]) => preference(name, value)).join(''));
  const firefox = spawn(binary, ['--marionette', '--headless', '--no-remote', '--profile', profile, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1' } });
  let said = '';
  firefox.stderr.on('data', (chunk) => { said = (said + chunk).slice(-2000); });
  let ended = false;
  firefox.on('exit', () => { ended = true; });
  const stop = () => new Promise((done) => {
    if (ended) {
      done();
      return;
    }
    firefox.on('exit', done);
    firefox.kill();
  });
  try {
    const portFile = join(profile, 'MarionetteActivePort');
    const start = Date.now();
    while (!existsSync(portFile) || readFileSync(portFile, 'utf8').trim() === '') {
      if (ended) throw new Error(`Firefox endete beim Start: ${said.trim()}`);
      if (Date.now() - start > timeout) throw new Error(`Firefox öffnete Marionette nicht in ${timeout / 1000} s: ${said.trim()}`);
      await new Promise((r) => setTimeout(r, 100));
    }
    const port = Number(readFileSync(portFile, 'utf8').trim());
    const socket = await new Promise((done, failed) => {
      const s = connect(port, '127.0.0.1', () => done(s));
      s.on('error', failed);
    });
    const connection = new Connection(socket);
    const hello = await connection.handshake();
    if (hello.marionetteProtocol !== 3) throw new Error(`Marionette-Protokoll ${hello.marionetteProtocol}`);
    const session = await connection.command('WebDriver:NewSession', { capabilities: { alwaysMatch: {} } });
    return {
      capabilities: session.capabilities || {},
      command: (name, parameters) => connection.command(name, parameters),
      stop: async () => {
        await connection.command('Marionette:Quit', { flags: ['eForceQuit'] }).catch(() => {});
        socket.destroy();
        await Promise.race([stop(), new Promise((r) => setTimeout(r, 5000))]);
        if (!ended) firefox.kill('SIGKILL');
      },
    };
  } catch (error) {
    await Promise.race([stop(), new Promise((r) => setTimeout(r, 5000))]);
    if (!ended) firefox.kill('SIGKILL');
    throw error;
  }
}
