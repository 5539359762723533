#!/usr/bin/env bash
# shom-import with LibreCAD fonts: a small .lff beside a Hershey .jhf (the first source wins per
# code), and damaged files that must fail with the line named and leave no font behind.
# Usage: shom_import_cli_test.sh SHOM_IMPORT
set -euo pipefail
shomImport=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 'A' and Cyrillic 'Д' (code 196) from the .lff, capitals 9 high; '!' and 'A' in the .jhf.
printf '# LetterSpacing: 3\n# WordSpacing: 6\n\n[0041] A\n0,0;3,9;6,0\n\n[0414] Д\n0,0;0,9\n\n[0021] !\n0,9;0,2\n' >"$work/a.lff"
printf '    1  1JZ\n    2  2NVRF\n   34  3MWRFRT\n' >"$work/b.jhf"
"$shomImport" --font "$work/a.lff" --font "$work/b.jhf" --output "$work/mixed.shom" \
  || fail "the mixed import failed"
line() { sed -n "$(($1 + 1))p" "$work/mixed.shom" | tr -d '\r'; }
# Without an H the capitals are taken as LibreCAD's nominal 9 units: 21 Hershey units, 14.7
# glyph units at the scale 0.7.
[ "$(line 65)" = 'G0 X0 Y0 Z4|G1 Z0|G1 X4.9 Y14.7|G1 X9.8 Y0|G0 Z4|G0 X14.7 Y0 Z4|' ] \
  || fail "A is not the .lff glyph: $(line 65)"
[ "$(line 196)" = 'G0 X0 Y0 Z4|G1 Z0|G1 X0 Y14.7|G0 Z4|G0 X4.9 Y0 Z4|' ] \
  || fail "Д is not at code 196: $(line 196)"
[ "$(line 33)" = 'G0 X0 Y14.7 Z4|G1 Z0|G1 X0 Y3.27|G0 Z4|G0 X4.9 Y0 Z4|' ] \
  || fail "! is not the .lff glyph, which came first: $(line 33)"
# The .lff has no space glyph, yet spaces words by its word spacing (6 units), as LibreCAD does.
[ "$(line 32)" = 'G0 X9.8 Y0 Z4|' ] || fail "the space is not the word spacing: $(line 32)"

# Damaged files: exit status 1, the file and line on stderr, no font written.
damaged() {
  local name=$1 expected=$2
  if "$shomImport" --font "$work/$name" --output "$work/$name.shom" 2>"$work/err"; then
    fail "$name was accepted"
  fi
  grep -qF "$work/$name: $expected" "$work/err" || fail "$name: $(cat "$work/err")"
  [ ! -e "$work/$name.shom" ] || fail "$name left a font behind"
}
printf '[0041] A\n0,0;1,zz\n' >"$work/number.lff"
damaged number.lff "line 2: bad number 'zz'"
printf '[0041] A\n0,0;1,1\n\n[0401] Ё\nC0415\n' >"$work/missing.lff"
damaged missing.lff "line 5: glyph 0401 refers to glyph 0415, which the font lacks"
printf '[0041] A\nC0041\n' >"$work/itself.lff"
damaged itself.lff "line 2: glyph 0041 refers to itself"
truncate -s 17M "$work/huge.lff"
damaged huge.lff "the file is larger than 16 MiB"

# A damaged glyph without a Windows-1251 code is named as a warning and left out.
printf '[0041] A\n0,0;1,1\n[4E00]\n0,0;x,1\n' >"$work/unused.lff"
"$shomImport" --font "$work/unused.lff" --output "$work/unused.shom" 2>"$work/err" \
  || fail "a damaged unused glyph stopped the import"
grep -qF "$work/unused.lff: warning: line 4: bad number 'x'" "$work/err" || fail "no warning"
# --optimize on a font read back: a stroke drawn backwards is turned round, at code 65 and at its
# variant 321 alike; the name and a damaged line stay, and the travel saved is printed.
backwards='G0 X10 Y0 Z4|G1 Z0|G1 X0 Y0|G0 Z4|G0 X12 Y0 Z4|'
{
  printf 'Test font\r\n'
  for code in $(seq 1 330); do
    case $code in
      65 | 321) printf '%s\r\n' "$backwards" ;;
      66) printf 'G0 X10 Y0 Z4|G1 X0 Y0|\r\n' ;;
      *) printf '\r\n' ;;
    esac
  done
} >"$work/in.shom"
"$shomImport" --input "$work/in.shom" --optimize --output "$work/out.shom" >"$work/out" \
  || fail "--optimize failed"
[ "$(cat "$work/out")" = 'out.shom: pen-up travel 44 -> 4 glyph units, pen lifts 2 -> 2' ] \
  || fail "--optimize printed: $(cat "$work/out")"
optimized() { sed -n "$(($1 + 1))p" "$work/out.shom" | tr -d '\r'; }
for code in 65 321; do
  [ "$(optimized $code)" = 'G0 X0 Y0 Z4|G1 Z0|G1 X10 Y0|G0 Z4|G0 X12 Y0 Z4|' ] \
    || fail "line $code is not turned round: $(optimized $code)"
done
[ "$(optimized 0)" = 'Test font' ] || fail "the name changed: $(optimized 0)"
[ "$(optimized 66)" = 'G0 X10 Y0 Z4|G1 X0 Y0|' ] || fail "a damaged line changed"
[ "$(wc -l <"$work/out.shom")" = 331 ] || fail "lines lost: $(wc -l <"$work/out.shom")"
if "$shomImport" --input "$work/in.shom" --output "$work/copy.shom" 2>/dev/null; then
  fail "--input with --output but without --optimize was accepted"
fi

# Variants: derived from the font's own glyphs into the lines past 255, the same commands with
# other numbers; copied from a font drawn in the editor; the same seed gives the same font.
"$shomImport" --input "$work/mixed.shom" --variants 2 --variant-letters 'AД' \
  --output "$work/variants.shom" || fail "deriving variants failed"
[ "$(wc -l <"$work/variants.shom")" -eq 768 ] || fail "not 768 lines: $(wc -l <"$work/variants.shom")"
vline() { sed -n "$(($1 + 1))p" "$work/variants.shom" | tr -d '\r'; }
shape() { sed 's/[0-9.-]\+/N/g'; }
for index in 321 577 452 708; do
  base=$((index % 256))
  [ "$(vline "$index" | shape)" = "$(vline "$base" | shape)" ] || fail "line $index: $(vline "$index")"
  [ "$(vline "$index")" != "$(vline "$base")" ] || fail "line $index is its own glyph"
done
[ -z "$(vline 289)" ] || fail "'!' got a variant it was not asked for"
"$shomImport" --input "$work/mixed.shom" --variants 2 --variant-letters 'AД' --output "$work/again.shom"
cmp -s "$work/variants.shom" "$work/again.shom" || fail "the same seed gave another font"
"$shomImport" --font "$work/b.jhf" --variants-from "$work/variants.shom" --output "$work/copied.shom"
[ "$(sed -n 322p "$work/copied.shom")" = "$(sed -n 322p "$work/variants.shom")" ] || fail "not copied"
if "$shomImport" --input "$work/mixed.shom" --variants 0 --output "$work/none.shom" 2>"$work/err"; then
  fail "--variants 0 was accepted"
fi
grep -qF -- "--variants needs a whole number from 1 to 15" "$work/err" || fail "$(cat "$work/err")"
echo "shom-import CLI: all checks passed"
