// The "--key value" arguments of a test script. A missing one ends the script with exit
// code 2, naming it.
//   const args = readArgs('browser.mjs', ['site', 'cli']);
export function readArgs(script, required) {
  const args = {};
  for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
  for (const key of required) {
    if (!args[key]) {
      console.error(`${script}: --${key} fehlt`);
      process.exit(2);
    }
  }
  return args;
}
