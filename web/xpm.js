// Draws an XPM picture (the program's icon and glyphs are XPM, as Qt reads
// them) into a PNG data URL for an <img>.
function xpmToDataUrl(source) {
  const strings = [...source.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((match) => match[1]);
  const lines = strings.length ? strings : source.split('\n').filter((line) => line.length);
  const [width, height, colorCount, perPixel] = lines[0].trim().split(/\s+/).map(Number);
  const colors = new Map();
  for (const line of lines.slice(1, 1 + colorCount)) {
    const key = line.slice(0, perPixel);
    const value = line.slice(perPixel).trim().split(/\s+/);
    const index = value.indexOf('c');
    colors.set(key, index >= 0 ? value[index + 1] : 'None');
  }
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  lines.slice(1 + colorCount, 1 + colorCount + height).forEach((row, y) => {
    for (let x = 0; x < width; ++x) {
      const color = colors.get(row.slice(x * perPixel, (x + 1) * perPixel));
      if (!color || color.toLowerCase() === 'none') continue;
      context.fillStyle = color;
      context.fillRect(x, y, 1, 1);
    }
  });
  return canvas.toDataURL();
}
