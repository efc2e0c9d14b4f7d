// One new player's sessions in the browser, each test going on from where the last left the
// game: the first session to a won level, a lost level, a rewarded video, a team battle.
const { test, expect } = require('@playwright/test');

test.describe.configure({ mode: 'serial' });

const panel = (page, path) => page.getByRole('region', { name: path, exact: true });
const button = (page, path, name) => panel(page, path).getByRole('button', { name, exact: true });
const hud = (page) => page.getByRole('region', { name: 'HUD', exact: true });
const livingEnemies = (page) => page.getByRole('button', { name: /^Shoot enemy /, disabled: false });

async function idle(page, timeout = 60_000) {
  await expect(page.getByRole('status', { name: 'Status' })).not.toContainText('a command is running', { timeout });
}

async function shots(page, count) {
  await page.getByLabel('Shots per click').fill(String(count));
}

// Clicks the living enemies on the map, one at a time, until `over` says the fight is done. The
// markers move with the fight, so a click goes where the marker is now without waiting for it
// to stand still.
async function shootEnemies(page, over) {
  while (!(await over())) {
    if ((await livingEnemies(page).count()) === 0) {
      // Between waves, or while the fallen are replaced.
      await expect.poll(async () => (await over()) || (await livingEnemies(page).count()) > 0,
        { timeout: 30_000 }).toBe(true);
      continue;
    }
    await livingEnemies(page).first().click({ force: true, timeout: 2_000 }).catch(() => {});
    await idle(page);
  }
}

async function save(page, testInfo, name) {
  await page.screenshot({ path: testInfo.outputPath(`${name}.png`), fullPage: true });
}

test('a new player names themselves and wins the first level', async ({ page }, testInfo) => {
  await page.goto('/');
  await expect(page.getByRole('status', { name: 'Status' })).toHaveText(/^connected/);
  await expect(button(page, 'Canvas/Home', 'Play')).toBeEnabled({ timeout: 20_000 });
  await expect(panel(page, 'Canvas/Home/TopBar')).toContainText('100');

  await button(page, 'Canvas/Home', 'Change Name').click();
  const field = panel(page, 'Canvas/NameDialog').getByRole('textbox');
  await expect(field).toBeEnabled();
  await field.fill('Ranger');
  await field.press('Enter');
  await idle(page);
  await button(page, 'Canvas/NameDialog', 'OK').click();
  await expect(panel(page, 'Canvas/Home/TopBar')).toContainText('Ranger');

  await button(page, 'Canvas/Home', 'Play').click();
  await expect(button(page, 'Canvas/Levels/StoryOne', 'Level 2')).toBeDisabled();
  await button(page, 'Canvas/Levels/StoryOne', 'Level 1').click();
  await button(page, 'Canvas/Levels/Details', 'Play').click();

  await expect(hud(page)).toContainText('story 1, level 1', { timeout: 20_000 });
  const moveUp = button(page, 'Levels/Level_1/Covers/Cover_1/Hud', 'Move up');
  await expect(moveUp).toBeEnabled({ timeout: 20_000 });
  await expect(livingEnemies(page)).toHaveCount(2);
  await expect(page.getByRole('button', { name: 'Player', exact: true })).toBeVisible();
  await save(page, testInfo, 'level-1-first-cover');

  await shots(page, 13);
  const completed = panel(page, 'Canvas/Completed');
  await shootEnemies(page, async () => (await hud(page).textContent()).includes('wave 2 of 2'));
  // The page's key for the cover HUD's Move up.
  await page.locator('body').press('ArrowUp');
  await expect(panel(page, 'Levels/Level_1/Covers/Cover_2/Hud')).toBeVisible({ timeout: 30_000 });
  await save(page, testInfo, 'level-1-second-cover');
  await shootEnemies(page, () => completed.isVisible());

  await expect(completed).toContainText('Mission Complete', { timeout: 15_000 });
  await expect(completed).toContainText('Cash earned : 100');
  await expect(hud(page)).toContainText('kills 5');
  await save(page, testInfo, 'level-1-won');

  await button(page, 'Canvas/Completed', 'Levels').click();
  await expect(button(page, 'Canvas/Levels/StoryOne', 'Level 2')).toBeEnabled({ timeout: 20_000 });
  await expect(panel(page, 'Canvas/Levels/TopBar')).toContainText('200');
});

test('a level is lost when the player dies', async ({ page }, testInfo) => {
  await page.goto('/');
  await button(page, 'Canvas/Levels/StoryOne', 'Level 2').click();
  await button(page, 'Canvas/Levels/Details', 'Play').click();
  await expect(hud(page)).toContainText('story 1, level 2', { timeout: 20_000 });
  await expect(hud(page)).toContainText('Health', { timeout: 20_000 });
  await expect(page.getByRole('button', { name: 'Player', exact: true })).toBeVisible({ timeout: 20_000 });

  // A death by the enemies' fire takes minutes; the designer's command from the page's command
  // line brings it at once.
  await page.getByLabel('Command', { exact: true }).fill('kill player');
  await page.getByRole('button', { name: 'Send' }).click();

  const failed = panel(page, 'Canvas/Failed');
  await expect(failed).toContainText('Mission Failed', { timeout: 15_000 });
  await expect(hud(page)).toContainText('the player died');
  await save(page, testInfo, 'level-2-lost');

  // A command the game refuses shows in the log and the page plays on.
  await page.getByLabel('Command', { exact: true }).fill('tap Canvas/Nowhere');
  await page.getByRole('button', { name: 'Send' }).click();
  await expect(page.getByRole('log', { name: 'Log' })).toContainText('Canvas/Nowhere');
  await button(page, 'Canvas/Failed/Options', 'Main menu').click();
  await expect(button(page, 'Canvas/Home', 'Free Coins')).toBeEnabled({ timeout: 20_000 });
});

test('a rewarded video on the home screen pays 50 cash', async ({ page }, testInfo) => {
  await page.goto('/');
  await expect(panel(page, 'Canvas/Home/TopBar')).toContainText('200');
  await button(page, 'Canvas/Home', 'Free Coins').click();

  const advert = page.getByRole('region', { name: 'Advert' });
  await expect(advert).toContainText('rewarded video');
  await expect(advert).toContainText('s left');
  await save(page, testInfo, 'rewarded-video');
  await expect(advert).toBeHidden({ timeout: 45_000 });

  await expect(panel(page, 'Canvas/Dialog/Panel')).toContainText('50');
  await button(page, 'Canvas/Dialog/Panel', 'OK').click();
  await expect(panel(page, 'Canvas/Home/TopBar')).toContainText('250');
});

test('Arabic texts show as the game shaped them', async ({ page }) => {
  await page.goto('/');
  const command = async (line) => {
    await page.getByLabel('Command', { exact: true }).fill(line);
    await page.getByRole('button', { name: 'Send' }).click();
    await idle(page);
  };
  await command('language arabic');
  // Already in visual order: the browser must lay the letters out as they come, unmirrored.
  const play = panel(page, 'Canvas/Home').getByRole('button', { name: '\ufe90\ufecc\ufedf\ufe8d', exact: true });
  await expect(play).toBeVisible();
  expect(await play.evaluate((e) => [getComputedStyle(e).direction, getComputedStyle(e).unicodeBidi]))
    .toEqual(['ltr', 'bidi-override']);
  await command('language english');
  await expect(button(page, 'Canvas/Home', 'Play')).toBeVisible();
});

test('a team-battle match is played to its result', async ({ page }, testInfo) => {
  await page.goto('/');
  await button(page, 'Canvas/Home', 'Team Battle').click();
  await expect(button(page, 'Canvas/Home', 'Campaign')).toBeEnabled({ timeout: 20_000 });
  await button(page, 'Canvas/Home', 'Play').click();
  await button(page, 'Canvas/Squad', 'Anti-Terrorists').click();
  await button(page, 'Canvas/Characters', 'Continue').click({ timeout: 20_000 });
  await button(page, 'Canvas/Maps/Desert', 'Desert 2v2').click();

  await expect(hud(page)).toContainText('2v2', { timeout: 20_000 });
  await expect(hud(page)).toContainText('Countdown');
  await expect(page.getByRole('button', { name: /^Shoot ally / })).toHaveCount(1);
  await expect(livingEnemies(page)).toHaveCount(2);
  await save(page, testInfo, 'match-countdown');
  await expect(hud(page)).not.toContainText('not running', { timeout: 20_000 });

  await shots(page, 30);
  const result = page.getByRole('region', { name: /^Canvas\/(Victory|Defeat)$/ });
  await shootEnemies(page, () => result.first().isVisible());
  await expect(result.first()).toBeVisible({ timeout: 30_000 });
  await expect(hud(page)).toContainText(/Result (victory|defeat)/);
  await save(page, testInfo, 'match-result');
});

test('a slider, a text field and a drop-down send what the player set', async ({ page }) => {
  await page.goto('/');
  await page.getByLabel('Command', { exact: true }).fill('load SmokeNext');
  await page.getByRole('button', { name: 'Send' }).click();
  const settings = panel(page, 'Canvas/Settings');
  await expect(settings).toBeVisible();

  await settings.getByRole('slider', { name: 'Volume' }).fill('7');
  // Blanks, quotes, a back-slash and a '#' stay text: none of them may end or split the line.
  const name = settings.getByRole('textbox', { name: 'Name' });
  await name.fill('a "#2" \\ b');
  await name.press('Enter');
  await settings.getByRole('combobox', { name: 'Language' }).selectOption('1');
  await idle(page);

  const state = await (await page.request.get('/api/state')).json();
  const items = Object.fromEntries(state.screen.panels.flatMap((p) => p.items).map((i) => [i.path, i]));
  expect(items['Canvas/Settings/Volume'].value).toBe(7);
  expect(items['Canvas/Settings/Name'].text).toBe('a "#2" \\ b');
  expect(items['Canvas/Settings/Language']).toMatchObject({ value: 1, option: 'Français' });
  await expect(settings.getByRole('combobox', { name: 'Language' })).toHaveValue('1');
});
