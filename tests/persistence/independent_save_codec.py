#!/usr/bin/python3
"""A second, independent implementation of the save package, used to check ours against it.

  independent_save_codec.py encode SETTINGS ENCODING EMAIL TREE_JSON OUT_PACKAGE
  independent_save_codec.py decode SETTINGS PACKAGE OUT_TREE_JSON

SETTINGS is a deployment settings file (the key is read from it). TREE_JSON is a save tree in its
JSON form. Exit 3 when the cryptography package is missing.
"""
import base64
import json
import struct
import sys
import zlib

try:
    from cryptography.hazmat.primitives import padding
    from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
except ImportError:
    sys.stderr.write("python3-cryptography is missing: apt-get install -y python3-cryptography\n")
    sys.exit(3)

DATA_PACKER, COMPRESS, ENCRYPT = 1, 2, 4
DEFAULT_KEY = "Hq8Lm2#Vc6Yb0Rf4Ts9&Pn1Wd5Ge3Kx7"

# Record layout: (path in the tree, kind) in packed order; lists are handled apart.
def default_tree():
    return {
        "_gameSettings": {"_isSoundEnabled": True, "_isMusicEnabled": True, "_language": 10},
        "_gameUserData": {"_gameOriginTimeStamp": 0, "_gamePlayTime": 0},
        "_gameSpecificData": {
            "_nextElementId": {"_nextId": 0},
            "_mergeElementsRuntime": {"_playerLevel": 0, "_elements": []},
            "_arena": {"_currentCapacity": 0},
            "_storeSaveData": {"_amountPurchases": []},
            "_sofCurrency": {"_currentAmount": {"_value": 0, "_level": 0}},
            "_hardCurrency": {"_currentAmount": 0},
            "_skilPoints": {"_currentAmount": 0, "_unlockedSkillTreeNodes": []},
            "_offlineEarningsSaveData": {"_lastSaveDataTimeStamp": 0},
            "_miscUISaveData": {
                "_hasPendingSkillPointCheckOut": False,
                "_storeScrollerXNormalizedPosition": 0.0,
                "_hasFinishedTutorial": False,
                "_hasFinishedGame": False,
            },
        },
    }


def float32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def fmt_float(x):
    return format(float32(x), ".7g")


def fmt_bool(b):
    return "1" if b else "0"


def pack(tree):
    s, u, g = tree["_gameSettings"], tree["_gameUserData"], tree["_gameSpecificData"]
    v = [fmt_bool(s["_isSoundEnabled"]), fmt_bool(s["_isMusicEnabled"]), str(s["_language"]),
         str(u["_gameOriginTimeStamp"]), str(u["_gamePlayTime"]), str(g["_nextElementId"]["_nextId"])]
    m = g["_mergeElementsRuntime"]
    v += [str(m["_playerLevel"]), str(len(m["_elements"]))]
    for e in m["_elements"]:
        v += [str(e["_type"]), str(e["_id"]), str(e["_descriptorLevel"]), str(e["_currentState"])]
    v.append(str(g["_arena"]["_currentCapacity"]))
    p = g["_storeSaveData"]["_amountPurchases"]
    v += [str(len(p))] + [str(x) for x in p]
    sc = g["_sofCurrency"]["_currentAmount"]
    v.append("%d;%d" % (sc["_value"], sc["_level"]))
    v.append(str(g["_hardCurrency"]["_currentAmount"]))
    k = g["_skilPoints"]
    v += [str(k["_currentAmount"]), str(len(k["_unlockedSkillTreeNodes"]))] + [str(x) for x in k["_unlockedSkillTreeNodes"]]
    v.append(str(g["_offlineEarningsSaveData"]["_lastSaveDataTimeStamp"]))
    ui = g["_miscUISaveData"]
    v += [fmt_bool(ui["_hasPendingSkillPointCheckOut"]), fmt_float(ui["_storeScrollerXNormalizedPosition"]),
          fmt_bool(ui["_hasFinishedTutorial"]), fmt_bool(ui["_hasFinishedGame"])]
    return "|".join(v)


def unpack(text):
    q = text.split("|")
    q.reverse()
    take = q.pop
    def i():
        return int(take().strip())
    def b():
        return i() != 0
    def f():
        return float32(float(take().strip().replace(",", ".")))
    t = default_tree()
    s, u, g = t["_gameSettings"], t["_gameUserData"], t["_gameSpecificData"]
    s["_isSoundEnabled"], s["_isMusicEnabled"], s["_language"] = b(), b(), i()
    u["_gameOriginTimeStamp"], u["_gamePlayTime"] = i(), i()
    g["_nextElementId"]["_nextId"] = i()
    m = g["_mergeElementsRuntime"]
    m["_playerLevel"] = i()
    m["_elements"] = [{"_type": i(), "_id": i(), "_descriptorLevel": i(), "_currentState": i()} for _ in range(i())]
    g["_arena"]["_currentCapacity"] = i()
    g["_storeSaveData"]["_amountPurchases"] = [i() for _ in range(i())]
    value, level = take().split(";")
    g["_sofCurrency"]["_currentAmount"] = {"_value": int(value), "_level": int(level)}
    g["_hardCurrency"]["_currentAmount"] = i()
    k = g["_skilPoints"]
    k["_currentAmount"] = i()
    k["_unlockedSkillTreeNodes"] = [i() for _ in range(i())]
    g["_offlineEarningsSaveData"]["_lastSaveDataTimeStamp"] = i()
    ui = g["_miscUISaveData"]
    ui["_hasPendingSkillPointCheckOut"] = b()
    ui["_storeScrollerXNormalizedPosition"] = f()
    ui["_hasFinishedTutorial"] = b()
    ui["_hasFinishedGame"] = b()
    return t


def aes(key, data, encrypt):
    cipher = Cipher(algorithms.AES(key.encode("utf-8")), modes.CBC(bytes(16)))
    if encrypt:
        padder = padding.PKCS7(128).padder()
        data = padder.update(data) + padder.finalize()
        e = cipher.encryptor()
        return e.update(data) + e.finalize()
    d = cipher.decryptor()
    plain = d.update(data) + d.finalize()
    unpadder = padding.PKCS7(128).unpadder()
    return unpadder.update(plain) + unpadder.finalize()


def deflate(data):
    c = zlib.compressobj(1, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


def inflate(data):
    d = zlib.decompressobj(-15)
    out = d.decompress(data)
    if not d.eof:
        raise ValueError("DEFLATE stream ends early")
    return out


def b64(data):
    return base64.b64encode(data).decode("ascii")


def unb64(text):
    return base64.b64decode(text.encode("ascii"), validate=True)


def compact(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False)


def encode(key, encoding, email, tree):
    encoding &= DATA_PACKER | COMPRESS | ENCRYPT
    if encoding == 0:
        return json.dumps({"email": email, "encondingType": 0, "gameData": tree}, indent=2, ensure_ascii=False)
    text = pack(tree) if encoding & DATA_PACKER else compact(tree)
    if encoding & COMPRESS:
        text = b64(deflate(text.encode("utf-8")))
    if encoding & ENCRYPT:
        text = b64(aes(key, text.encode("utf-8"), True))
    return compact({"email": email, "encondingType": encoding, "gameData": text})


def merge_defaults(tree, defaults):
    for name, value in defaults.items():
        if name not in tree:
            tree[name] = value
        elif isinstance(value, dict) and name != "_currentAmount":
            merge_defaults(tree[name], value)
    return tree


def decode(key, package_text):
    package = json.loads(package_text)
    encoding = package.get("encondingType", 0)
    if encoding == 0:
        return merge_defaults(package.get("gameData", {}), default_tree())
    text = package["gameData"]
    if encoding & ENCRYPT:
        text = aes(key, unb64(text), False).decode("utf-8")
    if encoding & COMPRESS:
        text = inflate(unb64(text)).decode("utf-8")
    if encoding & DATA_PACKER:
        return unpack(text)
    return merge_defaults(json.loads(text), default_tree())


def main(argv):
    command, settings_path = argv[1], argv[2]
    with open(settings_path, encoding="utf-8") as f:
        key = json.load(f).get("saveEncryptionKey", DEFAULT_KEY)
    if command == "encode":
        encoding, email, tree_path, out_path = int(argv[3]), argv[4], argv[5], argv[6]
        with open(tree_path, encoding="utf-8") as f:
            tree = merge_defaults(json.load(f), default_tree())
        with open(out_path, "w", encoding="utf-8") as f:
            f.write(encode(key, encoding, email, tree))
    elif command == "decode":
        package_path, out_path = argv[3], argv[4]
        with open(package_path, encoding="utf-8") as f:
            tree = decode(key, f.read())
        with open(out_path, "w", encoding="utf-8") as f:
            f.write(compact(tree))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
