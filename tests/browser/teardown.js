// The fresh profile of the run goes with the run.
const fs = require('node:fs');

module.exports = async () => {
  const home = process.env.OVERMATCH_BROWSER_HOME;
  if (home) fs.rmSync(home, { recursive: true, force: true });
};
