#!/usr/bin/python3
"""Builds the game's font resources: subsets of Debian's Noto fonts cut down to the characters the
game's texts use, plus the face stacks that name them.

  subset_fonts.py --csv-dir resources/CSVData --out build/x/resources/Font

Writes <out>/Faces/*.{ttf,otf} and the stacks <out>/NotoSans-Bold.font and
<out>/NotoSerifThai-Bold.font (JSON lists of faces, tried in order for each character).
"""
import argparse
import glob
import json
import os
import sys

NOTO = "/usr/share/fonts/truetype/noto"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

# Every script the game shows, so a missing or partial language table still renders.
SAMPLE = (
    "The quick brown fox jumps over the lazy dog 0123456789 !?.,:;'\"()[]{}<>+-*/=%&#@$_~|\\^`"
    "Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖ"
    "Tiếng Việt có dấu: ắằẳẵặ ấầẩẫậ ếềểễệ ốồổỗộ ớờởỡợ ứừửữự ýỳỷỹỵ đĐ ơư"
    "สวัสดีครับ ภาษาไทย น้ำ ที่ กี่ ปี่ ฤๅษี ๐๑๒๓๔๕๖๗๘๙"
    "안녕하세요 게임 시작 다시 하기 확인 취소 설정 언어 소리 음악 상점 스킨 미션 보상 광고 계속 오늘 일"
    "こんにちは ゲーム スタート もう一度 設定 言語 確認 キャンセル 日 今日 直"
    "你好 游戏 开始 设置 语言 确认 取消 继续 简体 今天 直 骨 关"
    "你好 遊戲 開始 設定 語言 確認 取消 繼續 繁體 今天 直 骨 關"
)

RANGES = [
    (0x20, 0x7E), (0xA0, 0x17F), (0x300, 0x36F), (0x400, 0x4FF), (0x1EA0, 0x1EF9),
    (0x2000, 0x206F), (0x20A0, 0x20BF), (0x2100, 0x215F), (0x2190, 0x21FF), (0x25A0, 0x25FF), (0x2600, 0x26FF),
    (0x0E00, 0x0E7F),                      # Thai
    (0x3000, 0x30FF), (0xFF01, 0xFF5E),    # CJK punctuation, kana, full-width ASCII
    (0x3131, 0x318E),                      # Hangul letters
]


def gather(csv_dir):
    chars = set(SAMPLE)
    for lo, hi in RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    for path in sorted(glob.glob(os.path.join(csv_dir, "*.csv"))):
        with open(path, encoding="utf-8-sig", errors="replace") as f:
            chars.update(f.read())
    return "".join(sorted(c for c in chars if c >= " " or c == "\t"))


def subset(src, dst, text, font_number=None):
    from fontTools import subset as ft
    args = [src, "--output-file=" + dst, "--text-file=" + text, "--layout-features+=locl",
            "--notdef-outline", "--name-IDs=*", "--no-hinting"]
    if font_number is not None:
        args.append("--font-number=%d" % font_number)
    ft.main(args)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--csv-dir", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    for f in (os.path.join(NOTO, "NotoSans-Bold.ttf"), os.path.join(NOTO, "NotoSerifThai-Bold.ttf"), CJK):
        if not os.path.exists(f):
            sys.exit("font source missing: %s (install fonts-noto-core and fonts-noto-cjk)" % f)
    faces = os.path.join(a.out, "Faces")
    os.makedirs(faces, exist_ok=True)
    text_file = os.path.join(a.out, "characters.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(gather(a.csv_dir))
    subset(os.path.join(NOTO, "NotoSans-Bold.ttf"), os.path.join(faces, "NotoSans-Bold.ttf"), text_file)
    subset(os.path.join(NOTO, "NotoSerifThai-Bold.ttf"), os.path.join(faces, "NotoSerifThai-Bold.ttf"), text_file)
    # One CJK face: its 'locl' feature gives the Japanese, Korean and both Chinese glyph forms.
    # Latin and Cyrillic come from the first face of the stack, so the CJK cut keeps only its own.
    cjk_file = os.path.join(a.out, "characters-cjk.txt")
    with open(text_file, encoding="utf-8") as f:
        cjk = "".join(c for c in f.read() if ord(c) >= 0x1100 and not 0x1E00 <= ord(c) <= 0x206F)
    with open(cjk_file, "w", encoding="utf-8") as f:
        f.write(cjk + " ")
    subset(CJK, os.path.join(faces, "NotoSansCJK-Bold.otf"), cjk_file, font_number=0)
    stacks = {
        "NotoSans-Bold.font": ["Faces/NotoSans-Bold.ttf", "Faces/NotoSansCJK-Bold.otf", "Faces/NotoSerifThai-Bold.ttf"],
        "NotoSerifThai-Bold.font": ["Faces/NotoSerifThai-Bold.ttf", "Faces/NotoSans-Bold.ttf", "Faces/NotoSansCJK-Bold.otf"],
    }
    for name, list_ in stacks.items():
        tmp = os.path.join(a.out, name + ".tmp")
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump({"faces": list_}, f, indent=1)
        os.replace(tmp, os.path.join(a.out, name))


if __name__ == "__main__":
    main()
