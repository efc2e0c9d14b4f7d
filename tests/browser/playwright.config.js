// The page's tests: Debian's chromium plays the game that `overmatch serve` runs, by clicking.
// One server plays every test in turn on one fresh profile, as one player's sessions would.
const { defineConfig } = require('@playwright/test');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
const artefacts = path.join(root, 'build', 'browser');

// Every worker reads this file again; the port and the profile are chosen by the first read and
// handed on to the others through the environment, so that all of them meet the same server.
if (!process.env.OVERMATCH_BROWSER_PORT) {
  const freePort = "const s = require('node:net').createServer(); s.listen(0, '127.0.0.1', () => " +
    '{ process.stdout.write(String(s.address().port)); s.close(); });';
  process.env.OVERMATCH_BROWSER_PORT = execFileSync(process.execPath, ['-e', freePort]).toString().trim();
  process.env.OVERMATCH_BROWSER_HOME = fs.mkdtempSync(path.join(os.tmpdir(), 'overmatch-browser-'));
}
const port = Number(process.env.OVERMATCH_BROWSER_PORT);
const home = process.env.OVERMATCH_BROWSER_HOME;
const quoted = (text) => `'${text.replace(/'/g, "'\\''")}'`;

module.exports = defineConfig({
  testDir: '.',
  testMatch: '*.spec.js',
  outputDir: path.join(artefacts, 'test-results'),
  globalTeardown: require.resolve('./teardown.js'),
  workers: 1,
  fullyParallel: false,
  retries: 0,
  timeout: 180_000,
  expect: { timeout: 15_000 },
  reporter: [['list'], ['html', { outputFolder: path.join(artefacts, 'report'), open: 'never' }]],
  use: {
    baseURL: `http://127.0.0.1:${port}`,
    browserName: 'chromium',
    launchOptions: { executablePath: '/usr/bin/chromium' },
    viewport: { width: 1280, height: 900 },
    // Kept to look at, never compared.
    screenshot: 'on',
    trace: 'retain-on-failure',
  },
  webServer: {
    command: [quoted(path.join(root, 'build', 'dev', 'overmatch')), '--profile',
      quoted(path.join(home, 'profile.db')), 'serve', '--port', String(port), '--web',
      quoted(path.join(root, 'web'))].join(' '),
    cwd: root,
    url: `http://127.0.0.1:${port}/`,
    reuseExistingServer: false,
    timeout: 30_000,
    stdout: 'pipe',
    stderr: 'pipe',
  },
});
