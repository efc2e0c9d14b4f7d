// What every part of the page shares: the script line's words, object names, the game's
// shaped texts, and an update of a list of elements that keeps each one in place.

// A word as the interpreter reads it back: bare when it holds nothing the line's syntax gives a
// meaning to, else quoted with the escapes the interpreter knows. Carriage returns are dropped,
// since a command is one line.
export function word(text) {
  if (text !== '' && !/[\s"\\#]/.test(text)) return text;
  const escaped = text
    .replace(/\r/g, '')
    .replace(/\\/g, '\\\\')
    .replace(/"/g, '\\"')
    .replace(/\n/g, '\\n')
    .replace(/\t/g, '\\t');
  return `"${escaped}"`;
}

export function lastName(path) {
  const slash = path.lastIndexOf('/');
  return slash < 0 ? path : path.slice(slash + 1);
}

// The game's texts come shaped already: Arabic and Urdu in their joined forms and in visual
// order, so the browser must lay them out left to right as they are and reorder nothing.
export function gameText(element, text) {
  element.dir = 'ltr';
  element.classList.add('shaped');
  element.textContent = text;
}

export function controlName(item) {
  const labels = (item.labels || []).filter((t) => t.trim() !== '');
  return labels.length ? labels.join(' ') : lastName(item.path);
}

// Keeps `container`'s children in the order of `entries`, reusing the element of each key, so
// that a new state does not take the focus or a half-typed text away from the player.
export function reconcile(container, entries, create, update) {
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
