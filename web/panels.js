// The active panels as the screen lists them, each widget a control of the page that sends
// the player's action on it by the widget's path.
import { controlName, gameText, lastName, reconcile, word } from './common.js';

function createItem(item, send) {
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

function updatePanel(section, panel, send) {
  section.setAttribute('aria-label', panel.path);
  // One note for the panel rather than one for each control that a dialog lies over.
  const covers = [...new Set(panel.items.map((item) => item.coveredBy).filter(Boolean))];
  section.firstChild.textContent = covers.length ? `${panel.path} (covered by ${covers.join(', ')})` : panel.path;
  reconcile(section.lastChild, panel.items.map((item) => ({ key: `${item.type}:${item.path}`, data: item })),
    (item) => createItem(item, send), updateItem);
}

export function renderPanels(container, screen, send) {
  const seen = new Map();
  const entries = (screen.panels || []).map((panel) => {
    // A panel recurs when a nested panel splits its items; each run keeps its own element.
    const run = (seen.get(panel.path) || 0) + 1;
    seen.set(panel.path, run);
    return { key: `${panel.path}#${run}`, data: panel };
  });
  reconcile(container, entries, createPanel, (section, panel) => updatePanel(section, panel, send));
}
