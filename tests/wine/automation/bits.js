// SPDX-License-Identifier: MIT
// The bits of a double, as 16 hexadecimal digits, found by exact arithmetic
// alone, as bits.vbs finds them; a NaN, whose bits the C client compares,
// prints as "nan".
function hexOfWhole(whole, digits) {
  var text = "";
  for (var i = 0; i < digits; ++i) {
    var digit = whole - Math.floor(whole / 16) * 16;
    text = "0123456789abcdef".charAt(digit) + text;
    whole = Math.floor(whole / 16);
  }
  return text;
}

function bitsOf(value) {
  if (isNaN(value)) return "nan";
  var sign = value < 0 || 1 / value < 0 ? 2048 : 0;
  value = Math.abs(value);
  if (value === Infinity) return hexOfWhole(sign + 2047, 3) + "0000000000000";
  if (value === 0) return hexOfWhole(sign, 3) + "0000000000000";
  var exponent = 1075;
  var top = Math.pow(2, 53), bottom = Math.pow(2, 52);
  while (value >= top) {
    value /= 2;
    ++exponent;
  }
  while (value < bottom && exponent > 1) {
    value *= 2;
    --exponent;
  }
  if (value < bottom) {
    exponent = 0;
  } else {
    value -= bottom;
  }
  return hexOfWhole(sign + exponent, 3) + hexOfWhole(value, 13);
}
