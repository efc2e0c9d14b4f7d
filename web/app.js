'use strict';
// The page of `overmatch serve`: it draws the state the server publishes and sends every click
// as the script line a player would type, so the page and the terminal play through one
// interpreter.

const LOG_LIMIT = 400;
const POLL_MS = 500;

const ui = {
  status: document.getElementById('status'),
  scene: document.getElementById('scene'),
  quit: document.getElementById('quit'),
  advert: document.getElementById('advert'),
  advertWhat: document.getElementById('advert-what'),
  advertLeft: document.getElementById('advert-left'),
  banner: document.getElementById('banner'),
  panels: document.getElementById('panels'),
  hud: document.getElementById('hud'),
  canvas: document.getElementById('map-canvas'),
  markers: document.getElementById('markers'),
  mapEmpty: document.getElementById('map-empty'),
  shots: document.getElementById('shots'),
  log: document.getElementById('log'),
  commandForm: document.getElementById('command-form'),
  command: document.getElementById('command'),
};

let current = null;  // the last state received
let lastLogSeq = 0;
let connected = false;
let busy = 0;

// ---- the script line ----

// A word as the interpreter reads it back: bare when it holds nothing the line's syntax gives a
// meaning to, else quoted with the escapes the interpreter knows. Carriage returns are dropped,
// since a command is one line.
function word(text) {
  if (text !== '' && !/[\s"\\#]/.test(text)) return text;
  const escaped = text
    .replace(/\r/g, '')
    .replace(/\\/g, '\\\\')
    .replace(/"/g, '\\"')
    .replace(/\n/g, '\\n')
    .replace(/\t/g, '\\t');
  return `"${escaped}"`;
}

function lastName(path) {
  const slash = path.lastIndexOf('/');
  return slash < 0 ? path : path.slice(slash + 1);
}

// ---- the log pane ----

function log(kind, text) {
  const item = document.createElement('li');
  item.className = `log-${kind}`;
  item.textContent = text;
  ui.log.append(item);
  while (ui.log.childElementCount > LOG_LIMIT) ui.log.firstElementChild.remove();
  ui.log.scrollTop = ui.log.scrollHeight;
}

// ---- commands ----

let queue = Promise.resolve();

// Commands go one after another, in the order they were clicked, as a player's touches would.
function send(line) {
  busy += 1;
  showStatus();
  queue = queue.then(() => post(line)).finally(() => {
    busy -= 1;
    showStatus();
  });
  return queue;
}

async function post(line) {
  log('command', `> ${line}`);
  let response;
  try {
    response = await fetch('/api/command', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ line }),
    });
  } catch (error) {
    log('error', `${line}: the server cannot be reached (${error.message})`);
    return null;
  }
  let body = null;
  try {
    body = await response.json();
  } catch {
    body = null;
  }
  if (!response.ok || !body || body.ok !== true) {
    const why = body && typeof body.error === 'string' ? body.error : `the server answered ${response.status}`;
    log('error', `${line}: ${why}`);
    return null;
  }
  if (body.text) log('answer', body.text.replace(/\n+$/, ''));
  return body;
}

function shotsPerClick() {
  const n = Math.round(Number(ui.shots.value));
  return Number.isFinite(n) && n >= 1 ? Math.min(n, 100) : 1;
}

// ---- the panels and their widgets ----

// The game's texts come shaped already: Arabic and Urdu in their joined forms and in visual
// order, so the browser must lay them out left to right as they are and reorder nothing.
function gameText(element, text) {
  element.dir = 'ltr';
  element.classList.add('shaped');
  element.textContent = text;
}

function controlName(item) {
  const labels = (item.labels || []).filter((t) => t.trim() !== '');
  return labels.length ? labels.join(' ') : lastName(item.path);
}

// Keeps `container`'s children in the order of `entries`, reusing the element of each key, so
// that a new state does not take the focus or a half-typed text away from the player.
function reconcile(container, entries, create, update) {
  const existing = new Map();
  for (const child of container.children) existing.set(child.dataset.key, child);
  let previous = null;
  for (const { key, data } of entries) {
    let element = existing.get(key);
    if (element) {
      existing.delete(key);
    } else {
      element = create(data);
      element.dataset.key = key;
    }
    update(element, data);
    const next = previous ? previous.nextSibling : container.firstChild;
    if (element !== next) container.insertBefore(element, next);
    previous = element;
  }
  for (const element of existing.values()) element.remove();
}

function createItem(item) {
  const element = document.createElement('div');
  element.className = `item item-${item.type}`;
  switch (item.type) {
    case 'text':
      element.append(document.createElement('p'));
      break;
    case 'button': {
      const button = document.createElement('button');
      button.type = 'button';
      button.addEventListener('click', () => send(`tap ${word(element.item.path)}`));
      element.append(button);
      break;
    }
    case 'toggle': {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.addEventListener('change', () => {
        const on = box.checked;
        box.checked = element.item.isOn;  // the next state says what the game made of it
        send(`toggle ${word(element.item.path)} ${on ? 'on' : 'off'}`);
      });
      label.append(box, document.createElement('span'));
      element.append(label);
      break;
    }
    case 'slider': {
      const label = document.createElement('label');
      const range = document.createElement('input');
      range.type = 'range';
      range.step = 'any';
      const shown = document.createElement('output');
      range.addEventListener('input', () => { shown.value = Number(range.value).toFixed(2); });
      range.addEventListener('change', () => send(`slide ${word(element.item.path)} ${range.value}`));
      label.append(document.createElement('span'), range, shown);
      element.append(label);
      break;
    }
    case 'input': {
      const label = document.createElement('label');
      const field = document.createElement('input');
      field.type = 'text';
      field.autocomplete = 'off';
      field.addEventListener('change', () => send(`type ${word(element.item.path)} ${word(field.value)}`));
      label.append(document.createElement('span'), field);
      element.append(label);
      break;
    }
    case 'dropdown': {
      const label = document.createElement('label');
      const select = document.createElement('select');
      select.addEventListener('change', () => send(`choose ${word(element.item.path)} ${select.value}`));
      label.append(document.createElement('span'), select);
      element.append(label);
      break;
    }
    default:
      element.textContent = `${item.type} ${item.path}`;
  }
  return element;
}

function updateItem(element, item) {
  element.item = item;
  element.title = item.coveredBy ? `${item.path} (covered by ${item.coveredBy})` : item.path;
  element.classList.toggle('unusable', item.type !== 'text' && !item.usable);
  const disabled = !item.usable;
  switch (item.type) {
    case 'text':
      gameText(element.firstChild, item.text);
      break;
    case 'button': {
      const button = element.firstChild;
      gameText(button, controlName(item));
      button.disabled = disabled;
      break;
    }
    case 'toggle': {
      const [box, span] = element.firstChild.children;
      box.setAttribute('role', 'switch');
      box.checked = item.isOn;
      box.disabled = disabled;
      box.setAttribute('aria-label', controlName(item));
      gameText(span, controlName(item));
      break;
    }
    case 'slider': {
      const [span, range, shown] = element.firstChild.children;
      gameText(span, controlName(item));
      range.min = item.minValue;
      range.max = item.maxValue;
      if (document.activeElement !== range) range.value = item.value;
      range.disabled = disabled;
      range.setAttribute('aria-label', controlName(item));
      shown.value = Number(item.value).toFixed(2);
      break;
    }
    case 'input': {
      const [span, field] = element.firstChild.children;
      gameText(span, lastName(item.path));
      field.placeholder = (item.labels || []).join(' ');
      if (document.activeElement !== field) field.value = item.text || '';
      field.disabled = disabled;
      field.setAttribute('aria-label', lastName(item.path));
      break;
    }
    case 'dropdown': {
      const [span, select] = element.firstChild.children;
      gameText(span, controlName(item));
      // The screen names only the chosen option; the others are offered by their numbers.
      const count = Math.max(item.optionCount || 0, item.value + 1);
      while (select.options.length > count) select.remove(select.options.length - 1);
      while (select.options.length < count) select.add(new Option('', String(select.options.length)));
      for (const option of select.options) {
        option.textContent = Number(option.value) === item.value ? item.option : `option ${option.value}`;
      }
      select.value = String(item.value);
      select.disabled = disabled;
      select.setAttribute('aria-label', controlName(item));
      break;
    }
    default:
      break;
  }
  let note = element.querySelector('.covered');
  if (item.coveredBy) {
    if (!note) {
      note = document.createElement('span');
      note.className = 'covered';
      element.append(note);
    }
    note.textContent = `covered by ${item.coveredBy}`;
  } else if (note) {
    note.remove();
  }
}

function createPanel() {
  const section = document.createElement('section');
  section.className = 'panel';
  const title = document.createElement('h3');
  const items = document.createElement('div');
  items.className = 'items';
  section.append(title, items);
  return section;
}

function updatePanel(section, panel) {
  section.setAttribute('aria-label', panel.path);
  section.firstChild.textContent = panel.path;
  reconcile(section.lastChild, panel.items.map((item) => ({ key: `${item.type}:${item.path}`, data: item })),
    createItem, updateItem);
}

function renderPanels(screen) {
  const seen = new Map();
  const entries = (screen.panels || []).map((panel) => {
    // A panel recurs when a nested panel splits its items; each run keeps its own element.
    const run = (seen.get(panel.path) || 0) + 1;
    seen.set(panel.path, run);
    return { key: `${panel.path}#${run}`, data: panel };
  });
  reconcile(ui.panels, entries, createPanel, updatePanel);
}

// ---- the HUD ----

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
  row.append(meter);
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
    line(hud, 'Result', [level.result, ...level.resultTexts].join(' · '), 'hud-result');
    if (level.lostBecause) line(hud, 'Lost', level.lostBecause);
    const accuracy = level.shots ? `, accuracy ${Math.round((100 * level.hits) / level.shots)} %` : '';
    const time = typeof level.playTime === 'number' ? `, time ${level.playTime.toFixed(1)} s` : '';
    line(hud, 'Figures', `kills ${level.kills}${time}${accuracy}`);
  }
}

function renderMatch(hud, match) {
  line(hud, 'Match', `${match.matchType}, the player's side ${match.side}, kill target ${match.killTarget}`,
    'hud-title');
  if (match.countdown !== null && match.countdown !== undefined) line(hud, 'Countdown', match.countdown);
  line(hud, 'Kills', `your team ${match.playerTeamKills}, opponents ${match.enemyTeamKills}` +
    (match.running ? '' : ' (not running)'));
  if (match.playerHealth !== undefined) healthBar(hud, 'Health', match.playerHealth, match.playerMaxHealth);
  if (match.result) line(hud, 'Result', [match.result, ...match.resultTexts].join(' · '), 'hud-result');
}

function renderHud(screen) {
  const hud = document.createElement('div');
  if (screen.level) renderLevel(hud, screen.level);
  if (screen.match) renderMatch(hud, screen.match);
  if (!screen.level && !screen.match) line(hud, 'Menus', 'no level or match is loaded');
  // The HUD holds no controls, so it is drawn afresh each time.
  ui.hud.replaceChildren(...hud.childNodes);
}

// ---- the map ----

const SIDE_COLOURS = { player: '#4aa3ff', ally: '#4cd37a', enemy: '#ff5a4f' };
const ACTOR_COLOUR = '#f0b43c';

function projection(bounds, width, height) {
  const [minX, minZ, maxX, maxZ] = bounds;
  const spanX = Math.max(maxX - minX, 1);
  const spanZ = Math.max(maxZ - minZ, 1);
  const pad = 24;
  const scale = Math.min((width - 2 * pad) / spanX, (height - 2 * pad) / spanZ);
  const offX = (width - spanX * scale) / 2;
  const offZ = (height - spanZ * scale) / 2;
  // Forward (+z) points up the map.
  return (x, z) => [offX + (x - minX) * scale, height - (offZ + (z - minZ) * scale)];
}

function drawHealth(context, x, y, health, maximum) {
  const width = 26;
  const share = maximum > 0 ? Math.max(0, Math.min(1, health / maximum)) : 0;
  context.fillStyle = '#222';
  context.fillRect(x - width / 2, y - 17, width, 4);
  context.fillStyle = share > 0.3 ? '#5fd35f' : '#ff7043';
  context.fillRect(x - width / 2, y - 17, width * share, 4);
}

function renderMap(map) {
  const context = ui.canvas.getContext('2d');
  const { width, height } = ui.canvas;
  context.clearRect(0, 0, width, height);
  const characters = (map && map.characters) || [];
  const actors = (map && map.actors) || [];
  ui.mapEmpty.hidden = characters.length + actors.length > 0;
  const markers = [];
  if (characters.length + actors.length > 0) {
    const at = projection(map.bounds, width, height);
    context.strokeStyle = '#2c3440';
    context.lineWidth = 1;
    for (let i = 1; i < 8; ++i) {
      context.beginPath();
      context.moveTo((width * i) / 8, 0);
      context.lineTo((width * i) / 8, height);
      context.moveTo(0, (height * i) / 8);
      context.lineTo(width, (height * i) / 8);
      context.stroke();
    }
    for (const actor of actors) {
      const [x, y] = at(actor.x, actor.z);
      context.fillStyle = ACTOR_COLOUR;
      context.fillRect(x - 6, y - 6, 12, 12);
      drawHealth(context, x, y, actor.health, actor.maxHealth || actor.health);
      markers.push({ id: actor.id, x, y, label: `Shoot ${actor.kind} ${lastName(actor.id)}`,
        detail: `${actor.kind} ${actor.id}: ${actor.health} health`, shootable: true, className: 'marker-actor' });
    }
    for (const character of characters) {
      const [x, y] = at(character.x, character.z);
      const colour = SIDE_COLOURS[character.side] || '#ccc';
      context.globalAlpha = character.alive ? 1 : 0.35;
      context.fillStyle = colour;
      context.beginPath();
      context.arc(x, y, character.side === 'player' ? 8 : 7, 0, 2 * Math.PI);
      context.fill();
      if (character.side === 'player') {
        // The facing is the yaw in degrees: 0 looks along +z, 90 along +x.
        const yaw = (character.facing * Math.PI) / 180;
        context.strokeStyle = colour;
        context.lineWidth = 3;
        context.beginPath();
        context.moveTo(x, y);
        context.lineTo(x + Math.sin(yaw) * 22, y - Math.cos(yaw) * 22);
        context.stroke();
      }
      if (character.alive) drawHealth(context, x, y, character.health, character.maxHealth);
      if (character.side !== 'player') {
        context.fillStyle = '#c8ced6';
        context.font = '10px "DejaVu Sans", sans-serif';
        context.fillText(lastName(character.id), x + 10, y + 4);
      }
      context.globalAlpha = 1;
      const who = character.side === 'player' ? 'Player' : `Shoot ${character.side} ${lastName(character.id)}`;
      markers.push({ id: character.id, x, y, label: who,
        detail: `${character.id}: ${character.alive ? `${character.health} of ${character.maxHealth}` : 'dead'}`,
        shootable: character.side !== 'player' && character.alive, className: `marker-${character.side}` });
    }
  }
  const scaleX = ui.canvas.clientWidth / width || 1;
  const scaleY = ui.canvas.clientHeight / height || 1;
  reconcile(ui.markers, markers.map((m) => ({ key: m.id, data: m })), createMarker, (element, marker) => {
    element.marker = marker;
    element.className = `marker ${marker.className}`;
    element.style.left = `${marker.x * scaleX}px`;
    element.style.top = `${marker.y * scaleY}px`;
    element.setAttribute('aria-label', marker.label);
    element.title = marker.detail;
    element.disabled = !marker.shootable;
  });
}

function createMarker() {
  const button = document.createElement('button');
  button.type = 'button';
  button.addEventListener('click', () => {
    const { marker } = button;
    if (marker.shootable) send(`shoot ${word(marker.id)} ${shotsPerClick()}`);
  });
  return button;
}

// ---- the advert and the status ----

function renderAdvert(ads) {
  const showing = Boolean(ads && ads.showing);
  ui.advert.hidden = !showing;
  if (showing) {
    ui.advertWhat.textContent = `Advert on screen: ${ads.network} ${ads.kind} ${ads.placement}`;
    ui.advertLeft.textContent = `${Number(ads.secondsLeft).toFixed(1)} s left`;
  }
  ui.banner.hidden = !(ads && ads.banner);
}

function showStatus() {
  const parts = [connected ? 'connected' : 'not connected'];
  if (current) parts.push(`frame ${current.frame}`, `${Number(current.time).toFixed(1)} s`);
  if (busy) parts.push('a command is running');
  ui.status.textContent = parts.join(' · ');
}

function renderLog(lines) {
  for (const entry of lines || []) {
    if (entry.seq <= lastLogSeq) continue;
    lastLogSeq = entry.seq;
    log(entry.level === 'error' || entry.level === 'warning' ? 'game-warning' : 'game', entry.text);
  }
}

function render(state) {
  current = state;
  const screen = state.screen || {};
  ui.scene.textContent = state.scene ? `— ${state.scene}` : '';
  ui.quit.hidden = !state.quit;
  renderPanels(screen);
  renderHud(screen);
  renderMap(state.map);
  renderAdvert(state.ads);
  renderLog(state.log);
  showStatus();
}

function receive(text) {
  let state;
  try {
    state = JSON.parse(text);
  } catch (error) {
    log('error', `the server sent a state that is not JSON (${error.message})`);
    return;
  }
  try {
    render(state);
  } catch (error) {
    log('error', `the state could not be drawn: ${error.message}`);
  }
}

// ---- the connection ----

let pollTimer = null;

async function poll() {
  try {
    const response = await fetch(`/api/state?since=${lastLogSeq}`, { cache: 'no-store' });
    const text = await response.text();
    if (!response.ok) {
      log('error', `the state could not be read: ${response.status} ${text.slice(0, 200)}`);
    } else {
      connected = true;
      receive(text);
    }
  } catch (error) {
    if (connected) log('error', `the server cannot be reached (${error.message})`);
    connected = false;
    showStatus();
  }
}

// The server pushes each new state; while that stream is down the page asks for the state now
// and then, so that it never stands still.
function connect() {
  poll();
  if (!('EventSource' in window)) {
    pollTimer = setInterval(poll, POLL_MS);
    return;
  }
  const events = new EventSource('/api/events');
  events.addEventListener('state', (event) => {
    connected = true;
    receive(event.data);
  });
  events.addEventListener('open', () => {
    connected = true;
    if (pollTimer) {
      clearInterval(pollTimer);
      pollTimer = null;
    }
    showStatus();
  });
  events.addEventListener('error', () => {
    if (connected) log('error', 'the event stream was interrupted; reconnecting');
    connected = false;
    showStatus();
    if (!pollTimer) pollTimer = setInterval(poll, POLL_MS);
  });
}

// ---- keys and the command line ----

function inLevel() {
  return Boolean(current && current.screen && current.screen.level);
}

function inFight() {
  return Boolean(current && current.screen && (current.screen.level || current.screen.match));
}

document.addEventListener('keydown', (event) => {
  if (event.ctrlKey || event.altKey || event.metaKey) return;
  const target = event.target;
  if (target instanceof HTMLInputElement || target instanceof HTMLSelectElement ||
      target instanceof HTMLTextAreaElement) return;
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  if ((key === 'ArrowUp' || key === 'w') && inLevel()) {
    event.preventDefault();
    send('tap =StopAtWaypoint.TakeNextCover');
  } else if (key === 'f' && inFight()) {
    event.preventDefault();
    send(`fire ${shotsPerClick()}`);
  }
});

ui.commandForm.addEventListener('submit', (event) => {
  event.preventDefault();
  const text = ui.command.value.trim();
  if (!text) return;
  ui.command.value = '';
  send(text);
});

window.addEventListener('resize', () => {
  if (current) renderMap(current.map);
});

connect();
