/*
 * Holds the script a preview runs in its pages, as one JavaScript string whose tag placeholder the
 * caller fills in. The script reports the owner's clicks, double-clicks, context menus, chosen
 * places and submits as console.debug messages that start with the tag. It encodes a submitted
 * form as the browser would post it, in the page's charset. It draws the Edit button and the place
 * line inside closed shadow roots and outlines a revealed form. It exposes reveal, patch and place
 * as a frozen property on window named by the tag, and patch replaces only the differing top-level
 * body nodes.
 */
#include "preview/preview_script.h"

namespace vendix::preview {

namespace {

// Runs at document creation in a world of its own (the application's), apart from the page's
// scripts: they can neither see nor replace its functions, its listeners or its copy of
// console.debug, through which it talks to the preview (the page object reads the messages that
// start with the tag and drops them; the page cannot learn the tag). Only the owner's own clicks,
// keys and submits count: events a script made are not trusted.
constexpr char kScript[] = R"JS((function () {
  const tag = '@TAG@';
  const send = console.debug.bind(console);

  // The bytes of windows-1252 above 0x7F that are not Latin-1 code points.
  const w1252 = {0x20AC: 0x80, 0x201A: 0x82, 0x0192: 0x83, 0x201E: 0x84, 0x2026: 0x85, 0x2020: 0x86,
    0x2021: 0x87, 0x02C6: 0x88, 0x2030: 0x89, 0x0160: 0x8A, 0x2039: 0x8B, 0x0152: 0x8C, 0x017D: 0x8E,
    0x2018: 0x91, 0x2019: 0x92, 0x201C: 0x93, 0x201D: 0x94, 0x2022: 0x95, 0x2013: 0x96, 0x2014: 0x97,
    0x02DC: 0x98, 0x2122: 0x99, 0x0161: 0x9A, 0x203A: 0x9B, 0x0153: 0x9C, 0x017E: 0x9E, 0x0178: 0x9F};

  // A string as a form encodes it: in the page's charset, characters it lacks as "&#n;".
  function bytes(s) {
    if (/^utf-?8$/i.test(document.characterSet)) return Array.from(new TextEncoder().encode(s));
    const out = [];
    for (const ch of s) {
      const cp = ch.codePointAt(0);
      if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) out.push(cp);
      else if (w1252[cp] !== undefined) out.push(w1252[cp]);
      else for (const c of '&#' + cp + ';') out.push(c.charCodeAt(0));
    }
    return out;
  }

  // application/x-www-form-urlencoded, line breaks as CR LF.
  function encode(s) {
    let r = '';
    for (const b of bytes(String(s).replace(/\r\n|\r|\n/g, '\r\n'))) {
      if ((b >= 0x30 && b <= 0x39) || (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) ||
          b === 0x2A || b === 0x2D || b === 0x2E || b === 0x5F) r += String.fromCharCode(b);
      else if (b === 0x20) r += '+';
      else r += '%' + (b < 16 ? '0' : '') + b.toString(16).toUpperCase();
    }
    return r;
  }

  // The form data set in tree order, the submitter among the controls (image buttons are not in
  // form.elements, so it is placed by its position).
  function entries(form, submitter) {
    const controls = Array.from(form.elements);
    if (submitter && !controls.includes(submitter)) {
      let at = controls.findIndex(el => submitter.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING);
      controls.splice(at < 0 ? controls.length : at, 0, submitter);
    }
    const out = [];
    for (const el of controls) {
      const tagName = el.tagName;
      const type = (el.type || '').toLowerCase();
      if (el.disabled || el.closest('datalist') || ['FIELDSET', 'OBJECT', 'OUTPUT'].includes(tagName)) continue;
      const isButton = tagName === 'BUTTON' || ['submit', 'image', 'reset', 'button'].includes(type);
      if (isButton && el !== submitter) continue;
      if (type === 'image') {
        const prefix = el.name ? el.name + '.' : '';
        out.push([prefix + 'x', '0'], [prefix + 'y', '0']);
        continue;
      }
      if (!el.name) continue;
      if ((type === 'checkbox' || type === 'radio') && !el.checked) continue;
      if (tagName === 'SELECT') {
        for (const o of el.options) if (o.selected && !o.disabled) out.push([el.name, o.value]);
      } else if (type === 'file') {
        if (el.files.length === 0) out.push([el.name, '']);
        for (const f of el.files) out.push([el.name, f.name]);
      } else if (type === 'hidden' && el.name.toLowerCase() === '_charset_') {
        out.push([el.name, document.characterSet]);
      } else {
        out.push([el.name, el.value]);
      }
    }
    return out;
  }

  function report(form, submitter) {
    const attr = (name) => (submitter && submitter.hasAttribute('form' + name)) ? submitter.getAttribute('form' + name)
                                                                                : form.getAttribute(name);
    const action = new URL(attr('action') || '', document.baseURI).href;
    const body = entries(form, submitter).map(([n, v]) => encode(n) + '=' + encode(v)).join('&');
    send(tag + ' post ' + action + '\n' + body);
  }

  // The owner's last click or Enter: a submit counts as theirs only when it follows one in its form.
  let gesture = {target: null, time: -1e9};
  for (const type of ['click', 'keydown']) {
    window.addEventListener(type, e => {
      if (e.isTrusted && (type === 'click' || e.key === 'Enter')) gesture = {target: e.target, time: performance.now()};
    }, true);
  }
  function byOwner(e, form) {
    return e.isTrusted && gesture.target instanceof Node && form.contains(gesture.target) &&
           performance.now() - gesture.time < 1000;
  }

  // Bubbling to the window: the form's own handlers ran first and may have cancelled it.
  window.addEventListener('submit', e => {
    const form = e.target;
    if (!e.defaultPrevented && form instanceof HTMLFormElement) {
      if (byOwner(e, form)) report(form, e.submitter);
      else send(tag + ' scripted');
    }
    e.preventDefault();
  });

  function formIndex(e) {
    const form = e.target instanceof Element ? e.target.closest('form') : null;
    return form ? Array.prototype.indexOf.call(document.forms, form) : -1;
  }

  // Where a click outside the forms puts a new product: before or after the nearest block around
  // it, or just inside a cell, list item or the body when no block lies between.
  const blocks = new Set(['p', 'div', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'ul', 'ol', 'dl', 'table', 'blockquote',
    'pre', 'hr', 'center', 'address', 'section', 'article', 'header', 'footer', 'main', 'aside', 'nav', 'figure',
    'fieldset', 'details', 'form']);
  const containers = new Set(['td', 'th', 'li', 'dd', 'body']);
  function placeOf(e) {
    let el = e.target instanceof Element ? e.target : null;
    if (el === document.documentElement) el = document.body;  // below the body's end
    for (; el; el = el.parentElement) {
      const name = el.localName;
      if (el.namespaceURI !== 'http://www.w3.org/1999/xhtml' || !(blocks.has(name) || containers.has(name))) continue;
      const ordinal = Array.prototype.indexOf.call(document.getElementsByTagName(name), el);
      if (ordinal < 0) return null;
      const r = el.getBoundingClientRect();
      const after = e.clientY > r.top + r.height / 2;
      return name + ' ' + ordinal + ' ' + (after ? 1 : 0);
    }
    return null;
  }

  // In a field a double-click does what it does in a browser (selects a word, a list's entry).
  const fields = 'input, textarea, select, button, [contenteditable]';
  for (const type of ['click', 'dblclick', 'contextmenu']) {
    const word = type === 'contextmenu' ? 'context' : type;
    window.addEventListener(type, e => {
      if (!e.isTrusted || e.target === editHost || e.target === placeHost) return;
      if (type === 'dblclick' && e.target instanceof Element && e.target.closest(fields)) return;
      const index = formIndex(e);
      // A click that ends selecting text chooses no place.
      const selecting = type === 'click' && !document.getSelection().isCollapsed;
      const place = index < 0 && type !== 'dblclick' && !selecting ? placeOf(e) : null;
      if (word === 'context') send(tag + ' context ' + index + (place ? ' ' + place : ''));
      else if (index >= 0) send(tag + ' ' + word + ' ' + index);
      else if (place) send(tag + ' place ' + place);
    }, true);
  }

  // The line showing where a new product goes, drawn like the Edit button over the page.
  let placeHost = null;
  let placed = null;
  function unplace() {
    if (placeHost) placeHost.remove();
    placeHost = null;
  }
  function place(name, ordinal, after, scroll) {
    unplace();
    placed = name ? {name, ordinal, after} : null;
    const el = name ? document.getElementsByTagName(name)[ordinal] : null;
    if (!el) return false;
    placeHost = document.createElement('vendix-place');
    const set = (prop, value) => placeHost.style.setProperty(prop, value, 'important');
    const r = el.getBoundingClientRect();
    const inside = containers.has(name);
    const y = inside ? (after ? r.bottom - 4 : r.top + 1) : (after ? r.bottom + 1 : r.top - 4);
    for (const [prop, value] of [['position', 'absolute'], ['display', 'block'], ['z-index', '2147483647'],
                                 ['margin', '0'], ['padding', '0'], ['border', '0'], ['pointer-events', 'none'],
                                 ['left', (r.left + window.scrollX) + 'px'],
                                 ['top', (Math.max(0, y) + window.scrollY) + 'px'],
                                 ['width', Math.max(r.width, 24) + 'px'], ['height', '3px']])
      set(prop, value);
    const line = document.createElement('div');
    line.style.cssText = 'all: initial; display: block; height: 3px; background: #d7383d; border-radius: 2px;';
    line.title = 'A new product goes here';
    placeHost.attachShadow({mode: 'closed'}).appendChild(line);
    document.documentElement.appendChild(placeHost);
    if (scroll) placeHost.scrollIntoView({block: 'nearest'});
    return true;
  }

  // The "Edit" button at the corner of the form under the pointer. It hangs from the root element,
  // after the body, positioned, so the page's layout stays; its insides are in a closed shadow
  // root, out of the page's styles and scripts (the page sees a bare element without the tag).
  let hovered = null;
  let editHost = null;
  function hideEdit() {
    if (editHost) editHost.remove();
    editHost = null;
    hovered = null;
  }
  function showEdit(form) {
    hideEdit();
    hovered = form;
    editHost = document.createElement('vendix-edit');
    const set = (name, value) => editHost.style.setProperty(name, value, 'important');
    set('position', 'absolute');
    set('display', 'block');
    set('z-index', '2147483647');
    set('margin', '0');
    set('padding', '0');
    set('border', '0');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Edit';
    button.title = 'Edit this product in the wizard';
    button.style.cssText = 'all: initial; display: block; font: 12px sans-serif; color: white; ' +
                           'background: #3875d7; padding: 2px 8px; border-radius: 0 0 0 4px; cursor: pointer;';
    editHost.attachShadow({mode: 'closed'}).appendChild(button);
    button.addEventListener('click', e => {
      if (!e.isTrusted || !hovered) return;
      const index = Array.prototype.indexOf.call(document.forms, hovered);
      if (index >= 0) send(tag + ' dblclick ' + index);
    });
    document.documentElement.appendChild(editHost);
    const r = form.getBoundingClientRect();
    set('left', (r.right + window.scrollX - editHost.offsetWidth) + 'px');
    set('top', (r.top + window.scrollY) + 'px');
  }
  window.addEventListener('mouseover', e => {
    if (!e.isTrusted || e.target === editHost) return;
    const form = e.target instanceof Element ? e.target.closest('form') : null;
    if (form === hovered) return;
    if (form) showEdit(form);
    else hideEdit();
  }, true);
  window.addEventListener('mouseout', e => {
    if (e.isTrusted && !e.relatedTarget) hideEdit();  // the pointer left the page
  }, true);

  // The style attribute goes back as it was (absent stays absent): patch() compares attributes.
  let revealed = null;
  let savedStyle = null;
  function reveal(index, scroll) {
    if (revealed) {
      if (savedStyle === null) revealed.removeAttribute('style');
      else revealed.setAttribute('style', savedStyle);
    }
    revealed = document.forms[index] || null;
    if (!revealed) return;
    savedStyle = revealed.getAttribute('style');
    revealed.style.outline = '3px solid #3875d7';
    revealed.style.outlineOffset = '2px';
    if (scroll) revealed.scrollIntoView({block: 'nearest'});
  }

  // Through the prototype: a form's own properties are looked up among its controls' names first,
  // which costs the first time on each form as much as the whole patch.
  const isEqualNode = Node.prototype.isEqualNode;
  const same = (a, b) => isEqualNode.call(a, b);

  function sameAttributes(a, b) {
    if (a.attributes.length !== b.attributes.length) return false;
    for (const attr of a.attributes) if (b.getAttribute(attr.name) !== attr.value) return false;
    return true;
  }

  // Brings the shown page to `base64` (the new page's bytes in the page's encoding) by replacing
  // only the body's top-level nodes that differ, so that the rest keeps its layout and the view
  // its scroll position. False, changing nothing, when anything outside the body's children
  // differs: the caller then loads the page. Only for pages without scripts (the caller checks):
  // the new nodes' scripts would not run, and a script may have changed the old ones.
  function patch(base64, revealIndex) {
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    hideEdit();  // the button is no difference either, nor the place's line
    unplace();
    const fresh = new DOMParser().parseFromString(new TextDecoder(document.characterSet).decode(bytes), 'text/html');
    const old = document;
    if (fresh.compatMode !== old.compatMode || fresh.childNodes.length !== old.childNodes.length) return false;
    for (let i = 0; i < old.childNodes.length; ++i) {
      const a = old.childNodes[i], b = fresh.childNodes[i];
      if (a === old.documentElement ? !(b === fresh.documentElement && sameAttributes(a, b)) : !same(a, b))
        return false;
    }
    const body = old.body, newBody = fresh.body;
    if (!body || !newBody || body.tagName !== 'BODY' || newBody.tagName !== 'BODY' || !sameAttributes(body, newBody))
      return false;
    const outer = old.documentElement.childNodes, newOuter = fresh.documentElement.childNodes;
    if (outer.length !== newOuter.length) return false;
    for (let i = 0; i < outer.length; ++i) {
      if (outer[i] === body ? newOuter[i] !== newBody : !same(outer[i], newOuter[i])) return false;
    }

    reveal(-1, false);  // the outline is no difference
    const from = Array.from(body.childNodes), to = Array.from(newBody.childNodes);
    let start = 0;
    while (start < from.length && start < to.length && same(from[start], to[start])) ++start;
    let endFrom = from.length, endTo = to.length;
    while (endFrom > start && endTo > start && same(from[endFrom - 1], to[endTo - 1])) { --endFrom; --endTo; }
    const next = endFrom < from.length ? from[endFrom] : null;
    for (let i = start; i < endFrom; ++i) body.removeChild(from[i]);
    for (let i = start; i < endTo; ++i) body.insertBefore(old.adoptNode(to[i]), next);
    reveal(revealIndex, false);
    void body.offsetHeight;  // laid out now, as before a load finishes
    if (placed) place(placed.name, placed.ordinal, placed.after, false);
    return true;
  }
  Object.defineProperty(window, tag, {value: Object.freeze({reveal, patch, place})});
})();)JS";

}  // namespace

// Every @TAG@ is replaced, and the script holds it once, inside a single-quoted JavaScript
// literal, so a tag containing a quote, backslash or line break would break the script.
QString PreviewScript(const QString& tag) {
  return QString::fromUtf8(kScript).replace(QLatin1String("@TAG@"), tag);
}

}  // namespace vendix::preview
