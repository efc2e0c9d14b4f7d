// The page of `overmatch serve`: it draws the state the server publishes and sends every click
// as the script line a player would type, so the page and the terminal play through one
// interpreter.
import { word } from './common.js';
import { renderHud } from './hud.js';
import { renderMap } from './map.js';
import { renderPanels } from './panels.js';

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

const mapView = { canvas: ui.canvas, markers: ui.markers, empty: ui.mapEmpty };

let current = null;  // the last state received
let lastLogSeq = 0;
let connected = false;
let busy = 0;

function log(kind, text) {
  const item = document.createElement('li');
  item.className = `log-${kind}`;
  item.textContent = text;
  ui.log.append(item);
  while (ui.log.childElementCount > LOG_LIMIT) ui.log.firstElementChild.remove();
  ui.log.scrollTop = ui.log.scrollHeight;
}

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

function shoot(path) {
  send(`shoot ${word(path)} ${shotsPerClick()}`);
}

function shotsPerClick() {
  const n = Math.round(Number(ui.shots.value));
  return Number.isFinite(n) && n >= 1 ? Math.min(n, 100) : 1;
}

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
  renderPanels(ui.panels, screen, send);
  renderHud(ui.hud, screen);
  renderMap(mapView, state.map, shoot);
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
  if (current) renderMap(mapView, current.map, shoot);
});

connect();
