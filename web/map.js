// The top-down map of the level or the match: every character a marker in its side's colour
// with its health, the player's facing, and the drones, vehicles and explosives. A clickable
// marker lies over each one, so that a click on it (or its accessible name) shoots at it.
import { lastName, reconcile } from './common.js';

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
  context.fillRect(x - width / 2, y + 12, width, 4);
  context.fillStyle = share > 0.3 ? '#5fd35f' : '#ff7043';
  context.fillRect(x - width / 2, y + 12, width * share, 4);
}

// `view` holds the canvas, the layer of markers over it and the note shown when there is no
// fight; `shoot` is called with the path of the marker clicked.
export function renderMap(view, map, shoot) {
  const context = view.canvas.getContext('2d');
  const { width, height } = view.canvas;
  context.clearRect(0, 0, width, height);
  const characters = (map && map.characters) || [];
  const actors = (map && map.actors) || [];
  view.empty.hidden = characters.length + actors.length > 0;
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
        context.lineTo(x + Math.sin(yaw) * 26, y - Math.cos(yaw) * 26);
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
  const scaleX = view.canvas.clientWidth / width || 1;
  const scaleY = view.canvas.clientHeight / height || 1;
  reconcile(view.markers, markers.map((m) => ({ key: m.id, data: m })), () => createMarker(shoot), (element, marker) => {
    element.marker = marker;
    element.className = `marker ${marker.className}`;
    element.style.left = `${marker.x * scaleX}px`;
    element.style.top = `${marker.y * scaleY}px`;
    element.setAttribute('aria-label', marker.label);
    element.title = marker.detail;
    element.disabled = !marker.shootable;
  });
}

function createMarker(shoot) {
  const button = document.createElement('button');
  button.type = 'button';
  button.addEventListener('click', () => {
    const { marker } = button;
    if (marker.shootable) shoot(marker.id);
  });
  return button;
}
