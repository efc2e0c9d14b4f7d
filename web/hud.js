// The level's or the match's HUD: what a phone shows there besides the panels' texts.
import { gameText } from './common.js';

function line(parent, label, value, className) {
  const row = document.createElement('p');
  row.className = className || 'hud-line';
  const name = document.createElement('span');
  name.className = 'hud-label';
  name.textContent = label;
  const text = document.createElement('span');
  text.className = 'hud-value';
  gameText(text, value);
  row.append(name, ' ', text);
  row.setAttribute('aria-label', `${label} ${value}`);
  parent.append(row);
  return row;
}

function healthBar(parent, label, health, maximum) {
  const row = line(parent, label, `${health} of ${maximum}`);
  const meter = document.createElement('meter');
  meter.min = 0;
  meter.max = Math.max(maximum, 1);
  meter.value = health;
  meter.low = meter.max * 0.3;
  meter.optimum = meter.max;
  meter.setAttribute('aria-label', label);
  row.querySelector('.hud-value').append(' ', meter);
}

function renderLevel(hud, level) {
  line(hud, 'Level', `story ${level.story}, level ${level.level}`, 'hud-title');
  if (level.objective) line(hud, 'Objective', level.objective);
  if (level.time !== null && level.time !== undefined) line(hud, 'Countdown', level.time);
  if (level.wave !== undefined) {
    const wave = level.survival
      ? `survival wave ${level.wave} of ${level.waves}`
      : level.wave > level.waves ? `every wave cleared (${level.waves})` : `wave ${level.wave} of ${level.waves}`;
    line(hud, 'Wave', wave);
    line(hud, 'Enemies left', String(level.enemiesLeft));
  }
  if (level.playerHealth !== undefined) healthBar(hud, 'Health', level.playerHealth, level.playerMaxHealth);
  else line(hud, 'Health', 'not in the level yet');
  if (level.gun) {
    const gun = level.gun;
    const rounds = !gun.drawn ? 'put away' : gun.reloading ? 'reloading' : `${gun.ammo} of ${gun.clipSize} rounds`;
    line(hud, 'Ammunition', `${gun.name}: ${rounds}`);
  }
  if (level.result) {
    line(hud, 'Result', [level.result, ...level.resultTexts].join(' · '), resultClass(level.result === 'completed'));
    if (level.lostBecause) line(hud, 'Lost', level.lostBecause);
    const accuracy = level.shots ? `, accuracy ${Math.round((100 * level.hits) / level.shots)} %` : '';
    const time = typeof level.playTime === 'number' ? `, time ${level.playTime.toFixed(1)} s` : '';
    line(hud, 'Figures', `kills ${level.kills}${time}${accuracy}`);
  }
}

// A won result in the colour of success, a lost one in the colour of failure.
function resultClass(won) {
  return won ? 'hud-result' : 'hud-result hud-result-lost';
}

function renderMatch(hud, match) {
  line(hud, 'Match', `${match.matchType}, the player's side ${match.side}, kill target ${match.killTarget}`,
    'hud-title');
  if (match.countdown !== null && match.countdown !== undefined) line(hud, 'Countdown', match.countdown);
  line(hud, 'Kills', `your team ${match.playerTeamKills}, opponents ${match.enemyTeamKills}` +
    (match.running ? '' : ' (not running)'));
  if (match.playerHealth !== undefined) healthBar(hud, 'Health', match.playerHealth, match.playerMaxHealth);
  if (match.result) {
    line(hud, 'Result', [match.result, ...match.resultTexts].join(' · '), resultClass(match.result === 'victory'));
  }
}

export function renderHud(container, screen) {
  const hud = document.createElement('div');
  if (screen.level) renderLevel(hud, screen.level);
  if (screen.match) renderMatch(hud, screen.match);
  if (!screen.level && !screen.match) line(hud, 'Menus', 'no level or match is loaded');
  // The HUD holds no controls, so it is drawn afresh each time.
  container.replaceChildren(...hud.childNodes);
}
