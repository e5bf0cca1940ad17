#!/usr/bin/env python3
"""Fails when two folders of one module include each other, directly or
through others (product code only), and when a folder of a module with a
written order (scripts/folder-order.txt) includes one above it. Used by
scripts/check-layers.sh.  usage: folder-loops.py ROOT ORDER_FILE < file list"""
import collections
import re
import sys

root, order_file = sys.argv[1], sys.argv[2]
include = re.compile(r'\s*#\s*include "([^"]+)"')


def folder(path):
    """platform/files/x.h -> platform/files; gauges/framework/records/x.h -> gauges/framework/records."""
    parts = path.split('/')
    depth = 3 if parts[0] == 'gauges' else 2
    return '/'.join(parts[:depth]) if len(parts) > depth else None


def module(name):
    return name.rsplit('/', 1)[0]


edges = collections.defaultdict(set)  # folder -> {folder: example file}
examples = {}
for line in sys.stdin:
    path = line.strip()
    if not path or re.search(r'(^|/)(tests|fuzz|bench)/', path):
        continue
    source = folder(path)
    if source is None:
        continue
    with open(f'{root}/{path}', errors='replace') as text:
        for row in text:
            match = include.match(row)
            target = folder(match.group(1)) if match else None
            if target and target != source and module(target) == module(source):
                edges[source].add(target)
                examples.setdefault((source, target), path)

# Tarjan's strongly connected components: any with two folders is a loop.
index, low, stack, on_stack, loops = {}, {}, [], set(), []
counter = [0]


def visit(node):
    index[node] = low[node] = counter[0]
    counter[0] += 1
    stack.append(node)
    on_stack.add(node)
    for nxt in sorted(edges.get(node, ())):
        if nxt not in index:
            visit(nxt)
            low[node] = min(low[node], low[nxt])
        elif nxt in on_stack:
            low[node] = min(low[node], index[nxt])
    if low[node] == index[node]:
        component = []
        while True:
            top = stack.pop()
            on_stack.discard(top)
            component.append(top)
            if top == node:
                break
        if len(component) > 1:
            loops.append(sorted(component))


sys.setrecursionlimit(10000)
for node in sorted(edges):
    if node not in index:
        visit(node)

status = 0
for loop in loops:
    status = 1
    print('layers: these folders include each other: ' + ', '.join(loop))
    for source in loop:
        for target in sorted(edges[source] & set(loop)):
            print(f'  {examples[(source, target)]} includes {target}/')

# A written order: each line "module: lowest ... highest"; a folder may
# include only folders before it (folders not named are not checked).
with open(order_file) as text:
    for row in text:
        row = row.split('#', 1)[0].strip()
        if not row:
            continue
        name, folders = row.split(':', 1)
        rank = {f'{name.strip()}/{f}': i for i, f in enumerate(folders.split())}
        for (source, target), path in sorted(examples.items()):
            if source in rank and target in rank and rank[target] > rank[source]:
                status = 1
                print(f'layers: {path} includes {target}/, above {source}/ in the order of {name.strip()}')
sys.exit(status)
